#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/text_decoding.h"

namespace dos {

// Sets the process up for the programs' text: the user's locale on POSIX.
// On Windows the standard streams become binary (a program's messages end
// their lines with LF there too), and a standard stream that is a console is
// written through the console's wide output, so that a message naming a
// Unicode folder shows that folder.
void PrepareStandardStreams();

// True when text for the user is best written as UTF-8: the locale's
// character set is UTF-8 (POSIX), or the console's output code page is
// UTF-8 (Windows). PrepareStandardStreams must have run.
bool OutputIsUtf8();

// The program's arguments (without its name) as host names and text: on
// Windows from the wide command line, as UTF-8; on POSIX as given. Every
// program's main takes its arguments from here.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// A host name as the DOS screens show it, in CP437. On Windows a character
// CP437 has not becomes "?" (the file is still opened by its real name); on
// POSIX the name's own bytes, as the terminal backend has always drawn them.
std::string ShownName(std::string_view host_name);

// Where a report for the user (kwinfo's text) goes on standard output.
struct ReportOutput {
  // The character set the report's text is written in when nothing else is
  // asked for: the locale's on POSIX; UTF-8 on Windows, which a console
  // shows through its wide output and a file or pipe holds as bytes.
  std::string charset;
  // True when standard output shows Unicode whatever bytes were asked for
  // (a Windows console): a request for CP437 bytes then changes nothing.
  bool shows_unicode = false;
  // True when standard output is a POSIX terminal, which may act on the
  // bytes 0x80 to 0x9F of CP437 text (its letters there are then shown as
  // look-alikes).
  bool terminal = false;
};
ReportOutput StandardReportOutput();

// From now on standard output carries a text file of the host: on Windows,
// unless it is a console, every LF leaves as CR LF (what Windows editors
// write). On POSIX nothing changes. PrepareStandardStreams must have run.
void WriteReportAsTextFile();

// A text file the user wrote with an editor of the host, read as DecodeText
// reads it (UTF-8 or UTF-16 behind a byte-order mark), a file without a mark
// in `default_charset`. On Windows, as its editors save, a file without a
// mark whose bytes are UTF-8 (Notepad's default) is read as UTF-8 first.
DecodedText DecodeUserTextFile(std::string_view bytes, std::string_view default_charset);

// The set of a text file without a mark that the user wrote: the host's file
// set on POSIX, the system's ANSI code page on Windows.
std::string UserTextFileCharset();

}  // namespace dos
