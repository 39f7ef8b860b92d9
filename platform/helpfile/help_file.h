#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// Results of HelpFile::Open besides 0 (opened). File errors come back as
// kHelpFileErrorBase + the DOS error code (10002: not found, 10008: not
// enough memory to hold the file).
inline constexpr int kHelpFileErrorBase = 10000;
// Not a help file of ours: wrong signature or version, or shorter than its header.
inline constexpr int kHelpInvalidFormat = 11;
// The signature is right but the rest does not hold together (truncated,
// index or topic past the end, topics out of order...).
inline constexpr int kHelpDamaged = 13;
// Files larger than this are refused as not fitting in memory.
inline constexpr std::int64_t kMaxHelpFileSize = std::int64_t{4} * 1024 * 1024;

// A marked stretch of topic text that leads to another topic. Line and column
// are 0-based; the column counts screen cells, not the attribute bytes.
struct HelpCrossRef {
  int line = 0;
  int column = 0;
  int width = 0;
  int target = 0;
};

struct HelpIndexEntry {
  int topic = 0;
  std::string title;  // CP437
};

// KWQINST.HLP in memory. Open checks the whole file before anything is used,
// so that a damaged file is refused up front and the viewer never meets
// inconsistent data.
class HelpFile {
 public:
  // Reads and checks the file. Returns 0 or a status above; after a failure
  // the object holds no topics.
  int Open(const std::string& host_path);
  // The same check on bytes already in memory.
  int Load(std::string_view bytes);

  bool HasTopic(int topic) const { return Find(topic) != nullptr; }
  // Empty for a topic the file does not have.
  std::string Title(int topic) const;
  // The topic text split into lines (CP437 with the attribute bytes in place).
  std::vector<std::string> Lines(int topic) const;
  std::vector<HelpCrossRef> CrossRefs(int topic) const;
  // The topics listed in the topic index, in topic-number order.
  std::vector<HelpIndexEntry> Index() const;
  std::size_t topic_count() const { return topics_.size(); }

 private:
  struct Topic {
    int number = 0;
    bool listed = false;
    std::string title;
    std::vector<HelpCrossRef> refs;
    std::string text;
  };
  const Topic* Find(int topic) const;

  std::vector<Topic> topics_;  // ascending by number
};

// Splits topic text at the line-break byte.
std::vector<std::string> SplitHelpLines(std::string_view text);

}  // namespace toolkit
