#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "reader/settings.h"

namespace kwset {

// Which label starts a setting line, and the value behind it.
struct LabelMatch {
  int index = -1;  // into the labels; -1 when none starts the line
  std::string value;
};

// A section's labels, looked up by their whole text. Where two labels are
// the same, the first counts.
class LabelIndex {
 public:
  explicit LabelIndex(std::span<const std::string_view> labels);
  // The index of the label that is `text`, or -1.
  int Find(std::string_view text) const;

 private:
  std::unordered_map<std::string_view, int> index_;
};

// The longest of `labels` that starts the line (after its leading blanks)
// and is followed by a blank or the line's end. In kwinfo's layout (one
// blank, the label, blanks up to the value column) the value is everything
// from that column on, its own leading blanks included; otherwise it is what
// follows the label and the blanks behind it.
LabelMatch MatchLabel(std::string_view text, const LabelIndex& labels);

// The setting lines of a section, matched to their labels: a line that no
// label starts is refused with `unknown`, and so is a second line for the
// same label with another value (the same value again is left out). Each element is an index into
// the labels; the lines come in file order.
struct LabelledLine {
  const Line* line;
  std::size_t index;
  std::string value;
};
std::vector<LabelledLine> MatchLines(const std::vector<Line>& lines,
                                     std::span<const std::string_view> labels,
                                     std::string_view unknown, Settings& settings);

// The refusal of a line whose value a dependency rule undid, because
// another line changed the setting the rule follows.
std::string Contradiction(std::string_view label, std::string_view given, std::string_view by_label,
                          std::string_view by_value, int by_line, std::string_view now);

// A number as a number field takes it: digits only, within the range. On
// failure `problem` is the refusal, after "label: ".
std::optional<std::int64_t> ReadNumber(std::string_view value, std::int64_t min, std::int64_t max,
                                       std::string& problem);

// "Y" or "N", in either case.
std::optional<bool> ReadYesNo(std::string_view value, std::string& problem);

// The text without the blanks at its end, as kwinfo writes every line.
std::string WithoutTrailingBlanks(std::string_view text);

// A text field's value, upper-cased as it is typed; nothing, with the
// refusal in `problem`, when it is longer than the field holds.
std::optional<std::string> ReadFieldText(std::string_view value, std::size_t max_length,
                                         std::string& problem);

}  // namespace kwset
