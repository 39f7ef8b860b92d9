#include <langinfo.h>

#include <clocale>
#include <cstring>
#include <iostream>
#include <string_view>
#include <vector>

#include "tools/kwinfo/kwinfo_run.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  std::vector<std::string_view> args(argv + 1, argv + argc);
  int status = kwinfo::RunKwinfo(args, std::cout, std::cerr, utf8);
  std::cout.flush();
  if (!std::cout.good() && status == 0) {
    std::cerr << "kwinfo: cannot write the output\n";
    return 1;
  }
  return status;
}
