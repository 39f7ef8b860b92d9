/*
 * Prepares the locale and the standard streams, picks the character sets for the texts, runs
 * RunKwinfo and turns a failed write into exit status 1.
 */
#include <clocale>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/host_text.h"
#include "platform/dos/locale_text.h"
#include "programs/kwinfo/kwinfo_run.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  dos::PrepareStandardStreams();
  const dos::ReportOutput output = dos::StandardReportOutput();
  const dos::LocaleText text = dos::LocaleText::ForCharset(output.charset);
  const dos::LocaleText cp437 = output.shows_unicode ? text
                                : output.terminal    ? dos::LocaleText::ForCharset("CP437")
                                                     : dos::LocaleText::CodePage437();
  dos::WriteReportAsTextFile();
  const std::vector<std::string> given = dos::ProgramArguments(argc, argv);
  // The views point into given, which must outlive them.
  std::vector<std::string_view> args(given.begin(), given.end());
  int status = kwinfo::RunKwinfo(args, std::cout, std::cerr, text, &cp437);
  // Buffered output may fail only at the flush, so the stream is checked after it; an earlier
  // failure status is kept.
  std::cout.flush();
  if (!std::cout.good() && status == 0) {
    std::cerr << "kwinfo: cannot write the output\n";
    return 1;
  }
  return status;
}
