// kwsample: writes a sample reader installation for demonstrations and tests.
#include <iostream>
#include <string>
#include <vector>

#include "platform/dos/host_text.h"
#include "programs/kwsample/kwsample_run.h"

int main(int argc, char** argv) {
  dos::PrepareStandardStreams();
  std::vector<std::string> args = dos::ProgramArguments(argc, argv);
  return sample::RunKwsample(args, std::cout, std::cerr);
}
