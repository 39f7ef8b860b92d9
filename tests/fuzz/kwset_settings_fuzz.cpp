// Any bytes as a settings file for kwset, applied to the sample reader
// without writing. Whatever the lines did, the reader's own report, applied
// to the configuration they left, must be taken whole and change nothing.
#include <cstdlib>

#include "tests/fuzz/fuzz_scratch.h"
#include "tools/kwinfo/report.h"
#include "tools/kwset/changes.h"
#include "tools/kwset/settings_apply.h"
#include "tools/sample_reader/sample_reader.h"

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
  const std::string text = AsString(data, size);
  for (bool utf8 : {true, false}) {
    kwset::Settings settings;
    settings.reader_name = "KW.EXE";
    settings.before = SampleReader();
    settings.after = settings.before;
    kwset::ApplySettingsText(text, utf8, settings);
    (void)kwset::ListChanges(settings);
    if (!settings.problems.empty()) continue;

    kwset::Settings again;
    again.reader_name = "KW.EXE";
    again.before = settings.after;
    again.after = settings.after;
    kwset::ApplySettingsText(kwinfo::FormatReport(settings.after, utf8), utf8, again);
    if (!again.problems.empty() || !kwset::ListChanges(again).empty()) std::abort();
  }
  return 0;
}
