// kwansi [file]: shows the ANSI-coloured part of a message file on the console.

#include <clocale>

#include "ansiview/command_tail.h"
#include "ansiview/console_device.h"
#include "ansiview/kwansi.h"
#include "platform/dos/program_exit.h"

int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "");
  ansiview::ConsoleHandle console = ansiview::OpenConsole();
  ansiview::KwansiIo io;
  io.console_fd = console.fd;
  io.console_is_terminal = console.is_terminal;
  io.terminal_fd = console.terminal_fd;
  io.utf8 = ansiview::LocaleIsUtf8();
  int status = 0;
  try {
    status = ansiview::RunKwansi(ansiview::CommandTail(argc, argv), io);
  } catch (const dos::ProgramExit& end) {
    status = end.code;
  }
  ansiview::CloseConsole(console);
  return status;
}
