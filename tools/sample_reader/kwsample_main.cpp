// kwsample: writes a sample reader installation for demonstrations and tests.
#include <iostream>
#include <string>
#include <vector>

#include "tools/sample_reader/kwsample_run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return sample::RunKwsample(args, std::cout, std::cerr);
}
