/*
 * Reads a help file into memory and answers lookups by topic number. Open fetches the bytes and
 * passes them to Load, which checks the header, the index and every record before it stores
 * anything. The lookups share the resulting topic list, which is sorted by number, and go through
 * Find, except for Index, which walks the whole list. After a failed Open or Load the list is
 * empty.
 */
#include "platform/helpfile/help_file.h"

#include <algorithm>
#include <new>

#include "platform/dos/file.h"
#include "platform/dos/little_endian.h"
#include "platform/helpfile/help_format.h"

namespace toolkit {
namespace {

namespace hf = help_format;

std::uint32_t U16(std::string_view bytes, std::size_t at) { return dos::LoadU16(bytes, at); }

// The halves are unsigned 32-bit values, so the shift cannot overflow a signed int: 0x0001 and
// 0x0002 give 0x00020001.
std::uint32_t U32(std::string_view bytes, std::size_t at) {
  return U16(bytes, at) | U16(bytes, at + 2) << 16;
}

int FileError(dos::Error error) { return kHelpFileErrorBase + static_cast<int>(error); }

bool HasSignature(std::string_view bytes) {
  // The size test comes first because the comparison reads the bytes unchecked, and Load goes on
  // to read header fields.
  if (bytes.size() < hf::kHeaderSize) return false;
  return std::equal(
      hf::kSignature.begin(), hf::kSignature.end(), bytes.begin(),
      [](std::uint8_t want, char got) { return want == static_cast<std::uint8_t>(got); });
}

}  // namespace

// Gives one line more than there are breaks: empty text is one empty line, and a break at the very
// end adds an empty last line. Load counts lines by the same rule, so the two must change
// together.
std::vector<std::string> SplitHelpLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find(static_cast<char>(hf::kLineBreak), start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      return lines;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

int HelpFile::Open(const std::string& host_path) {
  // Cleared here as well as in Load, because the early returns below never reach Load.
  topics_.clear();
  dos::File file;
  if (dos::Error e = file.Open(host_path, dos::File::Mode::kRead); e != dos::Error::kNone) {
    return FileError(e);
  }
  std::int64_t size = file.Size();
  if (size < 0) return FileError(dos::Error::kDiskRead);
  if (size > kMaxHelpFileSize) return FileError(dos::Error::kOutOfMemory);
  std::string bytes;
  try {
    bytes.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    return FileError(dos::Error::kOutOfMemory);
  }
  dos::Error e = dos::Error::kNone;
  std::size_t got = file.Read(bytes.data(), bytes.size(), &e);
  if (e != dos::Error::kNone) return FileError(e);
  // A file that shrank between the size query and the read is checked as the
  // bytes that did arrive; the length in its header then tells it is short.
  bytes.resize(got);
  // Load copies titles and texts into strings of its own, so `bytes` may go away afterwards.
  return Load(bytes);
}

int HelpFile::Load(std::string_view bytes) {
  topics_.clear();
  if (!HasSignature(bytes)) return kHelpInvalidFormat;
  // The length must match exactly; extra bytes at the end are refused just like missing ones.
  if (U32(bytes, hf::kFileLengthAt) != bytes.size()) return kHelpDamaged;

  const std::size_t count = U16(bytes, hf::kTopicCountAt);
  const std::size_t index_end = hf::kHeaderSize + count * hf::kIndexEntrySize;
  // The whole index is known to fit before the loop reads its first entry.
  if (index_end > bytes.size()) return kHelpDamaged;

  std::vector<Topic> topics;
  topics.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = hf::kHeaderSize + i * hf::kIndexEntrySize;
    Topic topic;
    topic.number = static_cast<int>(U16(bytes, entry + hf::kEntryTopicAt));
    topic.listed = (U16(bytes, entry + hf::kEntryFlagsAt) & hf::kFlagListed) != 0;
    // Held in 64 bits so that the sum below cannot wrap: in 32 bits 0xFFFFFFFF + 2 would be 1 and
    // pass the range check.
    const std::uint64_t offset = U32(bytes, entry + hf::kEntryOffsetAt);
    const std::uint64_t length = U32(bytes, entry + hf::kEntryLengthAt);
    if (topic.number == 0) return kHelpDamaged;
    // Strictly rising numbers rule out duplicates and give Find the order its binary search relies
    // on.
    if (!topics.empty() && topic.number <= topics.back().number) return kHelpDamaged;
    if (offset < index_end || offset + length > bytes.size()) return kHelpDamaged;

    std::string_view record =
        bytes.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    if (record.empty()) return kHelpDamaged;
    const std::size_t title_length = static_cast<std::uint8_t>(record[0]);
    if (title_length == 0 || title_length > hf::kMaxTitleLength) return kHelpDamaged;
    // The length byte, the title and the two-byte reference count: a title of 5 needs at least 8
    // bytes.
    if (record.size() < 1 + title_length + 2) return kHelpDamaged;
    topic.title = std::string(record.substr(1, title_length));
    std::size_t at = 1 + title_length;
    const std::size_t ref_count = U16(record, at);
    at += 2;
    // The subtraction cannot go below zero, as the check above ensured that `at` lies within the
    // record.
    if (record.size() - at < ref_count * hf::kCrossRefSize) return kHelpDamaged;
    for (std::size_t r = 0; r < ref_count; ++r, at += hf::kCrossRefSize) {
      topic.refs.push_back({.line = static_cast<int>(U16(record, at)),
                            .column = static_cast<std::uint8_t>(record[at + 2]),
                            .width = static_cast<std::uint8_t>(record[at + 3]),
                            .target = static_cast<int>(U16(record, at + 4))});
    }
    topic.text = std::string(record.substr(at));

    // The text follows the references, so their line numbers can be checked only now. Lines count
    // from 0: with two breaks there are three lines, and 2 is the last one allowed.
    const auto line_count = static_cast<int>(
        std::count(topic.text.begin(), topic.text.end(), static_cast<char>(hf::kLineBreak)) + 1);
    for (const HelpCrossRef& ref : topic.refs) {
      // A target only has to be nonzero; it may name a topic that this file does not hold.
      if (ref.line >= line_count || ref.width == 0 || ref.target == 0) return kHelpDamaged;
    }
    topics.push_back(std::move(topic));
  }
  // Reached only when every topic has passed, so a damaged file never leaves a partial list.
  topics_ = std::move(topics);
  return 0;
}

// The pointer leads into `topics_` and is good only until the next Open or Load.
const HelpFile::Topic* HelpFile::Find(int topic) const {
  auto it = std::lower_bound(topics_.begin(), topics_.end(), topic,
                             [](const Topic& t, int number) { return t.number < number; });
  if (it == topics_.end() || it->number != topic) return nullptr;
  return &*it;
}

// Load refuses empty titles, so an empty result means there is no such topic.
std::string HelpFile::Title(int topic) const {
  const Topic* t = Find(topic);
  return t ? t->title : std::string();
}

// A topic that exists has at least one line, so an empty list means it was not found.
std::vector<std::string> HelpFile::Lines(int topic) const {
  const Topic* t = Find(topic);
  return t ? SplitHelpLines(t->text) : std::vector<std::string>{};
}

// An empty list can mean either an unknown topic or one without references.
std::vector<HelpCrossRef> HelpFile::CrossRefs(int topic) const {
  const Topic* t = Find(topic);
  return t ? t->refs : std::vector<HelpCrossRef>{};
}

// Entries come in rising topic number, the order of the list, and hold copies of the titles.
std::vector<HelpIndexEntry> HelpFile::Index() const {
  std::vector<HelpIndexEntry> index;
  for (const Topic& t : topics_) {
    if (t.listed) index.push_back({t.number, t.title});
  }
  return index;
}

}  // namespace toolkit
