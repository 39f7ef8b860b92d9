#pragma once

#include <string>
#include <vector>

namespace dos {

// Sets the process up for the programs' text: the user's locale on POSIX;
// binary standard streams on Windows, so that a program's output is the same
// bytes there (no line ends turned into CR LF).
void PrepareStandardStreams();

// True when text for the user is best written as UTF-8: the locale's
// character set is UTF-8 (POSIX), or the console's output code page is
// UTF-8 (Windows). PrepareStandardStreams must have run.
bool OutputIsUtf8();

// The program's arguments (without its name) as CP437 bytes, the programs'
// own text: on Windows from the wide command line, on POSIX as given.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace dos
