// kwsample: writes a sample reader installation for demonstrations and tests.
#include <iostream>
#include <string>
#include <vector>

#include "platform/dos/host_text.h"
#include "platform/dos/save_signals.h"
#include "programs/kwsample/kwsample_run.h"

int main(int argc, char** argv) {
  dos::PrepareStandardStreams();
  // A file-size limit fails the write, which is then told, instead of ending
  // the program half-way through a file.
  dos::IgnoreFileSizeLimitSignal();
  std::vector<std::string> args = dos::ProgramArguments(argc, argv);
  return sample::RunKwsample(args, std::cout, std::cerr);
}
