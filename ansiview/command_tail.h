#pragma once

#include <string>
#include <string_view>

namespace ansiview {

// The command tail as DOS would hand it over: on Linux the arguments after the
// program name, joined with single blanks, so `kwansi a.txt b` gives "a.txt b".
std::string CommandTail(int argc, const char* const* argv);

// The message file named by a command tail: leading blanks removed and the
// letters a to z turned into capitals, everything after them kept (trailing
// blanks and further words included). Empty when the tail holds only blanks.
std::string FileNameFromTail(std::string_view tail);

// What a kwansi command line asks for: "--help" or "--version" anywhere
// before a "--" (as every program of the suite reads them), "--raw" as the
// first argument; every other command line is a command tail as above, so
// that the file names that worked before still do.
enum class KwansiMode {
  kShow,  // the message on the console
  kRaw,   // the message's own bytes on standard output
  kHelp,
  kVersion,
};
struct KwansiCommand {
  KwansiMode mode = KwansiMode::kShow;
  std::string tail;  // the command tail after the option
};
KwansiCommand ReadCommandLine(int argc, const char* const* argv);

}  // namespace ansiview
