// Any bytes as a settings file for kwset, applied to the sample reader held
// in memory, as kwset reads the file in a UTF-8 and in an ASCII locale.
// Lines that apply must apply alike a second time: the configuration they
// left takes them again without a refusal and keeps every byte. And the
// reader's own report of that configuration, applied to it, must be taken
// whole and change nothing.
#include <cstdlib>

#include "platform/dos/text_decoding.h"
#include "reader/changes.h"
#include "reader/command_table.h"
#include "reader/report.h"
#include "reader/settings_apply.h"
#include "sample/sample_reader.h"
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

// Settings over the configuration as a new run of kwset reads it: no key
// marked as changed.
kwset::Settings Over(const kwinfo::ReaderInfo& info, const kwset::LocaleCodec& codec) {
  kwset::Settings settings;
  settings.codec = &codec;
  settings.reader_name = "KW.EXE";
  settings.before = info;
  for (keyboard::CommandEntry& entry : settings.before.keys) {
    entry.primary.changed = entry.secondary.changed = false;
  }
  settings.after = settings.before;
  return settings;
}

// The bytes kwset would write for the configuration.
std::string Written(const kwinfo::ReaderInfo& info) {
  std::string bytes(info.main.begin(), info.main.end());
  bytes.append(info.colours.begin(), info.colours.end());
  const keyboard::ListBuffer list = keyboard::SerializeTable(info.keys);
  bytes.append(list.begin(), list.end());
  if (info.editor) bytes.append(info.editor->begin(), info.editor->end());
  return bytes;
}

struct Locale {
  dos::LocaleText text;
  kwset::LocaleCodec codec{text};
  // The report of the sample reader itself has been applied to it.
  mutable bool checked = false;
  explicit Locale(const char* charset) : text(dos::LocaleText::ForCharset(charset)) {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Locale utf8("UTF-8"), ascii("ANSI_X3.4-1968");
  const std::string input = AsString(data, size);
  for (const Locale* locale : {&utf8, &ascii}) {
    const dos::DecodedText decoded = dos::DecodeText(input, locale->text.charset());
    if (!decoded.ok()) continue;
    const bool own_set = &kwset::FileCharset(decoded, locale->text) == &locale->text;
    const kwset::LocaleCodec& codec = own_set ? locale->codec : utf8.codec;

    kwset::Settings once = Over(SampleReader(), codec);
    kwset::ApplySettingsText(decoded.text, once);
    (void)kwset::ListChanges(once);
    if (!once.problems.empty()) continue;

    kwset::Settings twice = Over(once.after, codec);
    kwset::ApplySettingsText(decoded.text, twice);
    if (!twice.problems.empty() || Written(twice.after) != Written(once.after)) std::abort();

    // The sample reader's own report, which most texts leave as it is, is
    // checked once.
    static const std::string sample = Written(SampleReader());
    const std::string written = Written(once.after);
    const bool as_sample = written == sample && once.after.editor == SampleReader().editor;
    if (as_sample && locale->checked) continue;
    kwset::Settings again = Over(once.after, locale->codec);
    kwset::ApplySettingsText(kwinfo::FormatReport(once.after, locale->text), again);
    if (!again.problems.empty() || Written(again.after) != written ||
        !kwset::ListChanges(again).empty()) {
      std::abort();
    }
    locale->checked = locale->checked || as_sample;
  }
  return 0;
}
