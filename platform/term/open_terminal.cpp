/*
 * Decides whether the program can run on its standard streams and, if so, builds the backend from
 * what the environment, terminfo and the locale report. The checks come first: a problem is
 * printed to stderr and ends the run through ProgramExit before a backend exists. The new backend
 * leaves the screen alone until its TakeOver.
 */
#include "platform/termcore/open_terminal.h"

#include <langinfo.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "platform/dos/program_exit.h"
#include "platform/term/terminal_backend.h"
#include "platform/term/terminfo_facts.h"
#include "platform/termcore/terminal_settings.h"

namespace term {
namespace {

bool HasConsoleLeds(int fd) {
  char flags = 0;
  // KDGKBLED is answered by a Linux virtual console, so success alone is the test and the flags
  // read are dropped.
  return ioctl(fd, KDGKBLED, &flags) == 0;
}

}  // namespace

std::unique_ptr<pc::Backend> OpenTerminal(std::string_view program) {
  // Must come before nl_langinfo below, which would otherwise describe the "C" locale that a
  // program starts in.
  std::setlocale(LC_CTYPE, "");
  const bool in_tty = isatty(STDIN_FILENO) != 0;
  const bool out_tty = isatty(STDOUT_FILENO) != 0;
  const char* term_name = std::getenv("TERM");
  const TerminfoFacts terminfo = in_tty && out_tty ? ReadTerminfo(term_name) : TerminfoFacts{};
  const int colours = terminfo.found ? terminfo.colours : -1;
  const std::string problem = TerminalProblem(program, in_tty, out_tty, term_name, terminfo.found,
                                              terminfo.addresses_cursor);
  if (!problem.empty()) {
    std::cerr << problem << '\n';
    throw dos::ProgramExit{1};
  }

  // From here on term_name is used as a C string, so a null TERM has to be caught by the check
  // above.
  TerminalBackend::Options options;
  options.in = stdin;
  options.out = stdout;
  options.term_name = term_name;
  options.colours = colours;
  options.monochrome = WantMonochrome(std::getenv("NO_COLOR"), colours);
  options.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  options.esc_delay_ms = EscDelayFromEnv(std::getenv("ESCDELAY"));
  // A prefix match, so that variants such as linux-16color count as the console too.
  options.layout = std::string_view(term_name).starts_with("linux") ? FKeyLayout::kLinuxConsole
                                                                    : FKeyLayout::kXterm;
  options.console_leds = HasConsoleLeds(STDIN_FILENO);
  options.mouse = MouseReportingUsable(std::getenv("STY"), term_name, std::getenv("TMUX"));
  return std::make_unique<TerminalBackend>(std::move(options));
}

}  // namespace term
