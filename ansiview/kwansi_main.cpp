// kwansi [file]: shows the ANSI-coloured part of a message file on the console.

#include <unistd.h>

#include <clocale>
#include <string_view>

#include "ansiview/command_tail.h"
#include "ansiview/console_device.h"
#include "ansiview/kwansi.h"
#include "platform/cli/version_line.h"
#include "platform/dos/locale_text.h"
#include "platform/dos/program_exit.h"

namespace {

constexpr std::string_view kHelp =
    "Usage: kwansi [FILE]\n"
    "       kwansi --raw [FILE]\n"
    "\n"
    "Shows the ANSI-coloured part of a QWK message file: the screen is cleared,\n"
    "the message is shown from its first escape up to its tear line or tag line,\n"
    "and kwansi waits for a key. The arguments, joined with blanks and upper-cased,\n"
    "are the file name, found in any case; without one it asks \"Filename:? \".\n"
    "Only the colour and cursor sequences of the old DOS console drivers reach the\n"
    "terminal. Code page 437 text is written in the locale's character set, with\n"
    "ASCII look-alikes for the characters that set lacks. Without a controlling\n"
    "terminal the copy goes to standard output and nothing waits.\n"
    "\n"
    "  --raw      the message's own bytes, its sequences filtered but its text\n"
    "             untranslated, on standard output, for a program that reads\n"
    "             code page 437 itself; nothing is cleared and nothing waits\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "\n"
    "Exit status: 0, or 2 when the file cannot be opened or read.\n";

// Turns the result of the write into an exit status: 0 when all of the text went out, 1 when it
// did not, apart from the 2 of a failed run.
int Answer(std::string_view text) { return ansiview::WriteAll(STDOUT_FILENO, text) ? 0 : 1; }

}  // namespace

int main(int argc, char** argv) {
  // A C program starts in the "C" locale. The user's character set has to be adopted before the
  // output table is chosen from it below.
  std::setlocale(LC_CTYPE, "");
  const ansiview::KwansiCommand command = ansiview::ReadCommandLine(argc, argv);
  if (command.mode == ansiview::KwansiMode::kHelp) return Answer(kHelp);
  if (command.mode == ansiview::KwansiMode::kVersion) return Answer(cli::VersionText("kwansi"));

  ansiview::ConsoleHandle console;
  ansiview::KwansiIo io;
  // The defaults of `io` do the rest here: the copy goes to descriptor 1, no screen is cleared,
  // and a `terminal_fd` of -1 makes WaitForKey return at once.
  if (command.mode == ansiview::KwansiMode::kRaw) {
    // A terminal would act on some of the bytes a CP437 reader wants.
    io.table = ::isatty(STDOUT_FILENO) == 1 ? ansiview::OutputTable::Raw()
                                            : ansiview::OutputTable::Verbatim();
    // Standard output carries the message's bytes, so the prompt and the notices must stay out of
    // it.
    io.message_fd = STDERR_FILENO;
  } else {
    // `message_fd` stays 1. If the console's descriptor is 1 too, RunKwansi reports a failed write
    // on `error_fd` instead.
    console = ansiview::OpenConsole();
    io.console_fd = console.fd;
    io.console_is_terminal = console.is_terminal;
    io.terminal_fd = console.terminal_fd;
    io.table = ansiview::LocaleIsUtf8()
                   ? ansiview::OutputTable::Utf8()
                   : ansiview::OutputTable::ForLocale(dos::LocaleText::FromLocale());
  }
  int status = 0;
  // A ProgramExit thrown during the run ends here as a plain status, so that the console is still
  // closed before main returns.
  try {
    status = ansiview::RunKwansi(command.tail, io);
  } catch (const dos::ProgramExit& end) {
    status = end.code;
  }
  // After a raw run this gets the handle as it was default-constructed, since OpenConsole was not
  // called.
  ansiview::CloseConsole(console);
  return status;
}
