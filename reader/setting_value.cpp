/*
 * Reads setting lines into a label's index and a checked value. MatchLines runs each line through
 * MatchLabel, which asks a LabelIndex for the longest label and cuts out the value behind it. The
 * Read functions then turn such a value into a number, a yes or no, or field text. They report
 * failure as an empty optional with the reason in `problem`, while MatchLines refuses lines
 * straight into the settings.
 */
#include "reader/setting_value.h"

#include "platform/dos/code_page_437.h"
#include "reader/report.h"

namespace kwset {

namespace {

constexpr std::string_view kInvalidNumber = "Invalid number";
constexpr std::string_view kNotInRange = "Value not in valid range";

bool AllBlanks(std::string_view text) { return text.find_first_not_of(' ') == text.npos; }

}  // namespace

LabelIndex::LabelIndex(std::span<const std::string_view> labels) {
  for (std::size_t i = 0; i < labels.size(); ++i) {
    // An empty label is skipped, but the positions of the others stay those in `labels`. emplace
    // leaves an entry that is there alone, so the first of two equal labels wins. The keys are
    // views, so the label texts must outlive the index.
    if (!labels[i].empty()) index_.emplace(labels[i], static_cast<int>(i));
  }
}

int LabelIndex::Find(std::string_view text) const {
  const auto found = index_.find(text);
  return found == index_.end() ? -1 : found->second;
}

LabelMatch MatchLabel(std::string_view text, const LabelIndex& labels) {
  // On a line of blanks find_first_not_of gives npos; the min turns that into the line's size, so
  // `rest` is empty and nothing matches.
  const std::size_t start = std::min(text.find_first_not_of(' '), text.size());
  const std::string_view rest = text.substr(start);
  LabelMatch match;
  std::size_t best = 0;
  // A label ends where a blank or the line does: the longest one first.
  for (std::size_t end = rest.size(); end > 0;) {
    if (const int index = labels.Find(rest.substr(0, end)); index >= 0) {
      match.index = index;
      best = end;
      break;
    }
    // Steps back one blank at a time: "Sort by date Y" is tried whole, then as "Sort by date",
    // "Sort by" and "Sort". A label "Sort by date" is thus found before a label "Sort".
    const std::size_t blank = rest.rfind(' ', end - 1);
    if (blank == std::string_view::npos) break;
    end = blank;
  }
  if (match.index < 0) return match;
  // The value column is 1 + 32 = 33, counted from 0. For the label "Foo" the blanks must fill 4 to
  // 32, and "  X" from 33 on keeps its two blanks; in " Foo  X" the value is just "X".
  const std::size_t column = 1 + kwinfo::kLabelWidth;
  const std::size_t label_end = start + best;
  if (start == 1 && label_end < column && text.size() > column &&
      AllBlanks(text.substr(label_end, column - label_end))) {
    match.value = std::string(text.substr(column));
  } else {
    const std::string_view after = text.substr(label_end);
    match.value = std::string(after.substr(std::min(after.find_first_not_of(' '), after.size())));
  }
  return match;
}

std::vector<LabelledLine> MatchLines(const std::vector<Line>& lines,
                                     std::span<const std::string_view> labels,
                                     std::string_view unknown, Settings& settings) {
  const LabelIndex index(labels);
  std::vector<LabelledLine> matched;
  std::vector<const Line*> first(labels.size(), nullptr);
  std::vector<std::string> first_value(labels.size());
  for (const Line& line : lines) {
    LabelMatch match = MatchLabel(line.text, index);
    if (match.index < 0) {
      settings.Refuse(line, std::string(unknown));
      continue;
    }
    const auto i = static_cast<std::size_t>(match.index);
    // Later lines are compared with the first one, even after a refusal: of Y, N, Y the N is
    // refused and the last Y is passed over.
    if (first[i] != nullptr) {
      // The same value again says nothing new.
      if (match.value == first_value[i]) continue;
      settings.Refuse(line, std::string(labels[i]) + ": given twice, first on line " +
                                std::to_string(first[i]->number));
      continue;
    }
    // The results point into `lines`, which must stay unchanged while they are used. The value is
    // copied here before the push below moves it away.
    first[i] = &line;
    first_value[i] = match.value;
    matched.push_back({&line, i, std::move(match.value)});
  }
  return matched;
}

std::string Contradiction(std::string_view label, std::string_view given, std::string_view by_label,
                          std::string_view by_value, int by_line, std::string_view now) {
  return std::string(label) + ": " + std::string(given) + " contradicts \"" +
         std::string(by_label) + "\" " + std::string(by_value) + " on line " +
         std::to_string(by_line) + ", which makes it " + std::string(now);
}

std::optional<std::int64_t> ReadNumber(std::string_view value, std::int64_t min, std::int64_t max,
                                       std::string& problem) {
  const std::string shown = value.empty() ? "an empty value" : std::string(value);
  // Empty needs its own test, since a search for a non-digit finds none in it. A sign is refused
  // too, while leading zeros pass.
  if (value.empty() || value.find_first_not_of("0123456789") != value.npos) {
    problem = shown + " is not a number (" + std::string(kInvalidNumber) + ")";
    return std::nullopt;
  }
  std::int64_t number = 0;
  for (char digit : value) {
    // With max 255, "99999" stops at 999, which is enough for the range check to refuse it. `max`
    // must leave room for max * 10 + 9.
    number = number * 10 + (digit - '0');
    if (number > max) break;  // far enough to tell, and no overflow
  }
  if (number < min || number > max) {
    problem = shown + " is not in " + std::to_string(min) + ".." + std::to_string(max) + " (" +
              std::string(kNotInRange) + ")";
    return std::nullopt;
  }
  return number;
}

std::optional<bool> ReadYesNo(std::string_view value, std::string& problem) {
  if (value == "Y" || value == "y") return true;
  if (value == "N" || value == "n") return false;
  problem = (value.empty() ? "an empty value" : std::string(value)) + " is not Y or N";
  return std::nullopt;
}

std::string WithoutTrailingBlanks(std::string_view text) {
  // For blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is empty.
  return std::string(text.substr(0, text.find_last_not_of(' ') + 1));
}

std::optional<std::string> ReadFieldText(std::string_view value, std::size_t max_length,
                                         std::string& problem) {
  if (value.size() > max_length) {
    problem =
        std::to_string(value.size()) + " characters, the field holds " + std::to_string(max_length);
    return std::nullopt;
  }
  return dos::UpperAscii(value);
}

}  // namespace kwset
