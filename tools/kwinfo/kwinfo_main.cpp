#include <clocale>
#include <iostream>
#include <string_view>
#include <vector>

#include "platform/dos/locale_text.h"
#include "tools/kwinfo/kwinfo_run.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  const dos::LocaleText text = dos::LocaleText::FromLocale();
  std::vector<std::string_view> args(argv + 1, argv + argc);
  int status = kwinfo::RunKwinfo(args, std::cout, std::cerr, text);
  std::cout.flush();
  if (!std::cout.good() && status == 0) {
    std::cerr << "kwinfo: cannot write the output\n";
    return 1;
  }
  return status;
}
