/*
 * Cuts a settings file into numbered lines and groups them under their headings. Each line has its
 * tabs replaced, is brought to code page 437 and loses its trailing blanks before it is told apart
 * as comment, heading or setting. A refused line goes into the caller's list and the reading goes
 * on, so one pass reports them all.
 */
#include "tools/kwset/settings_text.h"

#include "platform/dos/code_page_437.h"

namespace kwset {

namespace {

constexpr std::string_view kNotCodePage437 =
    "the line is not UTF-8 text, or holds a character that code page 437 does not have";
constexpr std::string_view kOutsideSection = "a setting before the first [section] heading";

std::string_view WithoutTrailingBlanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

bool IsComment(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first != std::string_view::npos && text[first] == '#';
}

}  // namespace

std::vector<Section> SplitSections(std::string_view file, bool utf8,
                                   std::vector<Problem>& problems) {
  std::vector<Section> sections;
  int number = 0;
  while (!file.empty()) {
    const std::size_t end = file.find('\n');
    std::string_view raw = file.substr(0, end);
    // Without a final line end, `end` is npos: the rest is the last line, and emptying `file` ends
    // the loop.
    file = end == std::string_view::npos ? std::string_view() : file.substr(end + 1);
    // Counted before anything is skipped, so that the numbers match the file.
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

    // A tab typed between a label and its value counts as a blank.
    std::string typed(raw);
    for (char& c : typed) {
      if (c == '\t') c = ' ';
    }
    Line line{number, std::string(raw), {}};
    if (utf8) {
      line.text = dos::Utf8ToCp437(typed);
      // Only a faithful reading counts: what could not be read became "?".
      if (dos::Cp437StringToUtf8(line.text) != typed) {
        // This comes before the comment test, so an unreadable comment is refused too.
        problems.push_back({number, line.raw, std::string(kNotCodePage437)});
        continue;
      }
    } else {
      line.text = typed;
    }
    line.text = std::string(WithoutTrailingBlanks(line.text));
    if (line.text.empty() || IsComment(line.text)) continue;
    // A heading has its bracket in the first column; after a leading blank the line counts as a
    // setting.
    if (line.text.front() == '[') {
      sections.push_back({std::move(line), {}});
    } else if (sections.empty()) {
      problems.push_back({number, line.raw, std::string(kOutsideSection)});
    } else {
      sections.back().lines.push_back(std::move(line));
    }
  }
  return sections;
}

}  // namespace kwset
