#include <iostream>
#include <string>
#include <vector>

#include "platform/dos/host_text.h"
#include "platform/dos/program_exit.h"
#include "platform/dos/save_signals.h"
#include "tagutil/quipper.h"

int main(int argc, char** argv) {
  dos::PrepareStandardStreams();
  dos::IgnoreFileSizeLimitSignal();
  std::vector<std::string> args = dos::ProgramArguments(argc, argv);
  try {
    tagutil::RunQuipper(args, std::cout);
  } catch (const dos::ProgramExit& end) {
    std::cout.flush();
    // An exit status keeps only the low byte of the code, as DOS did.
    return end.code % 256;
  }
  std::cout.flush();
  return 0;
}
