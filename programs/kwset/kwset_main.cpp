#include <clocale>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/locale_text.h"
#include "platform/dos/text_decoding.h"
#include "programs/kwset/kwset_run.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  const dos::LocaleText text = dos::LocaleText::FromLocale();
  kwset::Io io{std::cin, std::cout, std::cerr, text, std::time(nullptr)};
  std::optional<dos::LocaleText> file_text;
  if (const std::string file_set = dos::HostFileCharsetName(); file_set != text.charset()) {
    file_text = dos::LocaleText::ForCharset(file_set);
    io.file_text = &*file_text;
  }
  std::vector<std::string_view> args(argv + 1, argv + argc);
  const int status = kwset::RunKwset(args, io);
  std::cout.flush();
  if (!std::cout.good() && status == 0) {
    std::cerr << "kwset: cannot write the output\n";
    return 1;
  }
  return status;
}
