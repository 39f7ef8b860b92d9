/*
 * Matches the section's lines to the colour roles by label and writes each line's hex attribute
 * into one of the two tables of the colour set. A line whose value does not parse is refused and
 * leaves its byte as it was, while the remaining lines still apply.
 */
#include "reader/colour_lines.h"

#include <array>

#include "reader/colour_set.h"
#include "reader/report.h"
#include "reader/setting_value.h"

namespace kwset {

namespace {

using installer::kColourRoleCount;

std::array<std::string_view, kColourRoleCount> Labels() {
  std::array<std::string_view, kColourRoleCount> labels{};
  for (std::size_t i = 0; i < kColourRoleCount; ++i) labels[i] = kwinfo::ColourLabel(i);
  return labels;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// At most two digits, so the result fits a byte: "7E" gives 7 * 16 + 14 = 126, and a lone "F"
// gives 15.
std::optional<std::uint8_t> ReadAttribute(std::string_view value) {
  if (value.empty() || value.size() > 2) return std::nullopt;
  int attribute = 0;
  for (char c : value) {
    const int digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    attribute = attribute * 16 + digit;
  }
  return static_cast<std::uint8_t>(attribute);
}

}  // namespace

void ApplyColourLines(const std::vector<Line>& lines, bool colour, Settings& settings) {
  static const std::array<std::string_view, kColourRoleCount> labels = Labels();
  for (const LabelledLine& m :
       MatchLines(lines, labels, "no colour role has this label", settings)) {
    const Line& line = *m.line;
    const std::size_t role = m.index;
    const std::string label(labels[role]);
    const std::string& value = m.value;
    const std::optional<std::uint8_t> attribute = ReadAttribute(value);
    if (!attribute) {
      settings.Refuse(line, label + ": " + (value.empty() ? "an empty value" : value) +
                                " is not an attribute in hex, 00 to FF");
      continue;
    }
    // Role 4 of the colour table lands on byte 23 + 4 = 27. The seven further bytes of each table
    // are not touched.
    settings.after.colours[installer::TableOffset(colour) + role] = *attribute;
  }
}

}  // namespace kwset
