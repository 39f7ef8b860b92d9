#include <clocale>
#include <ctime>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/host_text.h"
#include "platform/dos/locale_text.h"
#include "platform/dos/save_signals.h"
#include "platform/dos/text_decoding.h"
#include "programs/kwset/kwset_run.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  dos::PrepareStandardStreams();
  dos::IgnoreFileSizeLimitSignal();
  // Messages and changes in the set the programs write for the user (the
  // locale's; UTF-8 on Windows, shown through the console's wide output).
  const dos::LocaleText text = dos::LocaleText::ForCharset(dos::StandardReportOutput().charset);
  kwset::Io io{std::cin, std::cout,          std::cerr,
               text,     std::time(nullptr), dos::UserTextFileCharset()};
  const std::vector<std::string> given = dos::ProgramArguments(argc, argv);
  std::vector<std::string_view> args(given.begin(), given.end());
  const int status = kwset::RunKwset(args, io);
  std::cout.flush();
  if (!std::cout.good() && status == 0) {
    std::cerr << "kwset: cannot write the output\n";
    return 1;
  }
  return status;
}
