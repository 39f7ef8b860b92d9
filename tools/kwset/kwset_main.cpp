/*
 * Hands the arguments and the standard streams to RunKwset, with a text conversion taken from the
 * user's locale.
 */
#include <clocale>
#include <ctime>
#include <iostream>
#include <string_view>
#include <vector>

#include "platform/dos/locale_text.h"
#include "platform/dos/save_signals.h"
#include "tools/kwset/kwset_run.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  dos::IgnoreFileSizeLimitSignal();
  const dos::LocaleText text = dos::LocaleText::FromLocale();
  kwset::Io io{std::cin, std::cout, std::cerr, text, std::time(nullptr)};
  std::vector<std::string_view> args(argv + 1, argv + argc);
  const int status = kwset::RunKwset(args, io);
  // Flushing first brings a late write error, such as a full disk, into the stream's state; a
  // failing status from RunKwset is kept.
  std::cout.flush();
  if (!std::cout.good() && status == 0) {
    std::cerr << "kwset: cannot write the output\n";
    return 1;
  }
  return status;
}
