// kwqinst: the installation program of the Quillpost reader.
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "installer/spine/kwqinst.h"
#include "installer/spine/kwqinst_usage.h"
#include "platform/cli/standard_option.h"
#include "platform/cli/version_line.h"
#include "platform/dos/host_text.h"
#include "platform/dos/program_exit.h"
#include "platform/dos/save_signals.h"
#include "platform/termcore/open_terminal.h"

int main(int argc, char** argv) {
  // Messages in the user's text, each line ending in LF, on every host.
  dos::PrepareStandardStreams();
  // Answered before the terminal is touched.
  const std::vector<std::string> arguments = dos::ProgramArguments(argc, argv);
  const std::vector<std::string_view> args(arguments.begin(), arguments.end());
  switch (cli::FindStandardOption(args)) {
    case cli::StandardOption::kHelp: std::cout << installer::KwqinstHelpText(); return 0;
    case cli::StandardOption::kVersion: std::cout << cli::VersionText("kwqinst"); return 0;
    case cli::StandardOption::kNone: break;
  }
  if (const std::string problem = installer::KwqinstArgumentProblem(args); !problem.empty()) {
    std::cerr << "kwqinst: " << problem << "\n" << installer::KwqinstUsageLine();
    return 2;
  }
  // Before the terminal handlers are armed, which leave an ignored signal be.
  dos::IgnoreFileSizeLimitSignal();
  std::unique_ptr<pc::Backend> terminal;
  try {
    terminal = term::OpenTerminal("kwqinst");
    return installer::RunKwqinst(*terminal, installer::KwqinstEnvironment{});
  } catch (const dos::ProgramExit& end) {
    return end.code;
  } catch (const std::bad_alloc&) {
    terminal.reset();
    std::fputs("Insufficient memory\n", stdout);
    return 1;
  } catch (const std::exception& e) {
    // The terminal backend restores the screen as it is destroyed.
    terminal.reset();
    std::cerr << "kwqinst: " << e.what() << "\n";
    return 1;
  }
}
