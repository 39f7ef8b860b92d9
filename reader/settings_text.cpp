#include "reader/settings_text.h"

#include "reader/report.h"
#include "reader/setting_value.h"

namespace kwset {

namespace {

constexpr std::string_view kNotCodePage437 =
    "the line holds bytes that are no character of code page 437 in the locale's character set";
constexpr std::string_view kOutsideSection = "a setting before the first [section] heading";

bool IsComment(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first != std::string_view::npos && text[first] == '#';
}

}  // namespace

std::vector<Section> SplitSections(std::string_view file, const LocaleCodec& codec,
                                   std::vector<Problem>& problems) {
  std::vector<Section> sections;
  int number = 0;
  // kwinfo's account of this machine's paths is derived, not a setting; its
  // host paths may hold any character, so its lines are not even read.
  bool derived = false;
  while (!file.empty()) {
    const std::size_t end = file.find('\n');
    std::string_view raw = file.substr(0, end);
    file = end == std::string_view::npos ? std::string_view() : file.substr(end + 1);
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

    // A tab typed between a label and its value counts as a blank.
    std::string typed(raw);
    for (char& c : typed) {
      if (c == '\t') c = ' ';
    }
    if (derived && !typed.starts_with('[')) continue;
    Line line{number, std::string(raw), {}};
    std::optional<std::string> cp437 = codec.Read(typed);
    if (!cp437) {
      problems.push_back({number, line.raw, std::string(kNotCodePage437)});
      continue;
    }
    line.text = std::move(*cp437);
    line.text = WithoutTrailingBlanks(line.text);
    if (line.text.empty() || IsComment(line.text)) continue;
    if (line.text.front() == '[') {
      derived = line.text == kwinfo::kPathsHeading;
      if (!derived) sections.push_back({std::move(line), {}});
    } else if (sections.empty()) {
      problems.push_back({number, line.raw, std::string(kOutsideSection)});
    } else {
      sections.back().lines.push_back(std::move(line));
    }
  }
  return sections;
}

}  // namespace kwset
