/*
 * Refuses to start unless standard input and output pass the terminal check, and otherwise builds
 * the console backend on those two handles.
 */
#include <windows.h>

#include <cstdlib>
#include <iostream>

#include "platform/dos/program_exit.h"
#include "platform/termcore/open_terminal.h"
#include "platform/termcore/terminal_settings.h"
#include "platform/wincon/console_backend.h"

namespace term {

// On Windows the program's terminal is its console.
std::unique_ptr<pc::Backend> OpenTerminal(std::string_view program) {
  wincon::ConsoleBackend::Options options;
  options.in = GetStdHandle(STD_INPUT_HANDLE);
  options.out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  // GetConsoleMode fails on a file or pipe, so its success tells whether the handle is a console;
  // the mode itself is not used.
  const bool in_console = GetConsoleMode(options.in, &mode) != 0;
  const bool out_console = GetConsoleMode(options.out, &mode) != 0;
  const std::string problem =
      TerminalProblem(program, in_console, out_console, "console", true, true);
  if (!problem.empty()) {
    std::cerr << problem << '\n';
    throw dos::ProgramExit{1};
  }
  options.monochrome = WantMonochrome(std::getenv("NO_COLOR"), 16);
  return std::make_unique<wincon::ConsoleBackend>(options);
}

}  // namespace term
