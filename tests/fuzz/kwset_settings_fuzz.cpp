// Any bytes as a settings file for kwset, applied to the sample reader
// without writing. Whatever the lines did, the reader's own report, applied
// to the configuration they left, must be taken whole and change nothing.
#include <cstdlib>

#include "programs/kwsample/sample_reader.h"
#include "reader/changes.h"
#include "reader/report.h"
#include "reader/settings_apply.h"
#include "tests/fuzz/fuzz_scratch.h"

namespace {

const kwinfo::ReaderInfo& SampleReader() {
  static const kwinfo::ReaderInfo info = [] {
    EnterFuzzScratch();
    sample::WriteSampleInstallation(".", {});
    kwinfo::ReaderInfo read;
    if (!kwinfo::ReadReaderInfo("KW.EXE", read).empty()) std::abort();
    return read;
  }();
  return info;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = AsString(data, size);
  static const dos::LocaleText utf8 = dos::LocaleText::ForCharset("UTF-8");
  static const dos::LocaleText ascii = dos::LocaleText::ForCharset("ANSI_X3.4-1968");
  for (const dos::LocaleText* text : {&utf8, &ascii}) {
    const kwset::LocaleCodec codec(*text);
    kwset::Settings settings;
    settings.codec = &codec;
    settings.reader_name = "KW.EXE";
    settings.before = SampleReader();
    settings.after = settings.before;
    kwset::ApplySettingsText(input, settings);
    (void)kwset::ListChanges(settings);
    if (!settings.problems.empty()) continue;

    kwset::Settings again;
    again.codec = &codec;
    again.reader_name = "KW.EXE";
    again.before = settings.after;
    again.after = settings.after;
    kwset::ApplySettingsText(kwinfo::FormatReport(settings.after, *text), again);
    if (!again.problems.empty() || !kwset::ListChanges(again).empty()) std::abort();
  }
  return 0;
}
