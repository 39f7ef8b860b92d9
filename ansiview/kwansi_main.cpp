// kwansi [file]: shows the ANSI-coloured part of a message file on the console.

#include <string>
#include <vector>

#include "ansiview/command_tail.h"
#include "ansiview/console_device.h"
#include "ansiview/kwansi.h"
#include "platform/dos/host_text.h"
#include "platform/dos/program_exit.h"

int main(int argc, char** argv) {
  dos::PrepareStandardStreams();
  // The tail is rebuilt from the arguments in the programs' own text.
  const std::vector<std::string> given = dos::ProgramArguments(argc, argv);
  std::vector<const char*> args{argc > 0 ? argv[0] : "kwansi"};
  for (const std::string& arg : given) args.push_back(arg.c_str());
  ansiview::ConsoleHandle console = ansiview::OpenConsole();
  ansiview::KwansiIo io;
  io.console_fd = console.fd;
  io.console_is_terminal = console.is_terminal;
  io.terminal_fd = console.terminal_fd;
  io.utf8 = ansiview::LocaleIsUtf8();
  io.console_draws_cp437 = ansiview::ConsoleDrawsCp437();
  int status = 0;
  try {
    status =
        ansiview::RunKwansi(ansiview::CommandTail(static_cast<int>(args.size()), args.data()), io);
  } catch (const dos::ProgramExit& end) {
    status = end.code;
  }
  ansiview::CloseConsole(console);
  return status;
}
