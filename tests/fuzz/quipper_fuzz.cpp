// Any bytes as quipper's input, both ways.
// As a text file: the tag file gets one record per non-empty line (lines end
// at LF, CR LF or a lone CR, the text at Ctrl+Z; each cut to 55 bytes), and
// extracting those lines and converting them again gives the same records.
// As a tag file: it is refused and left untouched, or its lines are extracted
// and only the header's tag pointer changes.
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/dos/program_exit.h"
#include "tagutil/conversion.h"
#include "tagutil/tag_file.h"
#include "tests/fuzz/fuzz_scratch.h"

namespace {

using tagutil::kTagRecordSize;

// The tag records the text should give, by the plainest reading of the rule.
std::string ExpectedRecords(std::string_view text) {
  text = text.substr(0, text.find('\x1a'));
  std::string records;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, std::min(end - at, tagutil::kTagLineMax));
    if (!line.empty()) {
      std::string record(kTagRecordSize, '\0');
      record[0] = static_cast<char>(line.size());
      record.replace(1, line.size(), line);
      records += record;
    }
    at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return records;
}

// Runs one conversion; false when it ended the program.
template <typename Conversion>
bool Run(Conversion conversion, const std::string& input, const std::string& output) {
  std::ostringstream console;
  try {
    conversion(input, output, console);
  } catch (const dos::ProgramExit&) {
    return false;
  }
  return true;
}

const auto kConvert = [](const std::string& input, const std::string& output,
                         std::ostream& console) { tagutil::ConvertToTags(input, output, console); };
const auto kExtract = [](const std::string& input, const std::string& output,
                         std::ostream& console) { tagutil::ExtractTags(input, output, console); };

void Fresh() {
  for (const char* name : {"IN.TXT", "OUT.TAG", "BACK.TXT", "AGAIN.TAG", "IN.TAG", "OUT.TXT"}) {
    std::filesystem::remove(name);
  }
}

void TextInput(const std::string& text) {
  Fresh();
  ScratchDir::Write("IN.TXT", text);
  if (!Run(kConvert, "IN.TXT", "OUT.TAG")) std::abort();
  const std::string tags = ScratchDir::Read("OUT.TAG");
  if (tags.size() < kTagRecordSize || tags.substr(kTagRecordSize) != ExpectedRecords(text)) {
    std::abort();
  }
  if (!Run(kExtract, "OUT.TAG", "BACK.TXT")) std::abort();
  if (!Run(kConvert, "BACK.TXT", "AGAIN.TAG")) std::abort();
  if (ScratchDir::Read("AGAIN.TAG").substr(kTagRecordSize) != tags.substr(kTagRecordSize)) {
    std::abort();
  }
}

void TagInput(const std::string& tags) {
  Fresh();
  ScratchDir::Write("IN.TAG", tags);
  const bool extracted = Run(kExtract, "IN.TAG", "OUT.TXT");
  const std::string after = ScratchDir::Read("IN.TAG");
  if (!extracted) {
    if (after != tags) std::abort();
    return;
  }
  // The pointer is the 16-bit word after the magic and the version.
  const std::size_t pointer_end = tagutil::kPointerOffset + 2;
  if (after.size() != tags.size() ||
      after.compare(0, tagutil::kPointerOffset, tags, 0, tagutil::kPointerOffset) != 0 ||
      after.compare(pointer_end, std::string::npos, tags, pointer_end) != 0) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnterFuzzScratch();
  const std::string bytes = AsString(data, size);
  TextInput(bytes);
  TagInput(bytes);
  return 0;
}
