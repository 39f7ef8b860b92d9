#include "reader/option_lines.h"

#include <algorithm>
#include <array>
#include <map>

#include "platform/dos/code_page_437.h"
#include "reader/dependency_rules.h"
#include "reader/option_table.h"
#include "reader/record_bytes.h"
#include "reader/setting_value.h"

namespace kwset {

namespace {

using installer::kOptionCount;
using installer::kOptions;
using installer::OptionKind;
using installer::OptionSpec;

std::string Shown(const installer::MainAreaRecord& rec, const OptionSpec& o) {
  return WithoutTrailingBlanks(installer::OptionValueText(rec, o));
}

constexpr std::array<std::string_view, kOptionCount> Labels() {
  std::array<std::string_view, kOptionCount> labels{};
  for (std::size_t i = 0; i < kOptionCount; ++i) labels[i] = kOptions[i].label;
  return labels;
}
constexpr std::array<std::string_view, kOptionCount> kLabels = Labels();

bool IsSectionHeading(std::string_view text) {
  return std::any_of(installer::kSectionHeadings.begin(), installer::kSectionHeadings.end(),
                     [text](const auto& heading) { return heading.text == text; });
}

// Sets a choice by its name, trying each value the option can take and
// asking the option table for its name, so the names live in one place.
bool SetChoice(installer::MainAreaRecord& rec, const OptionSpec& o, std::string_view value,
               std::string& problem) {
  const std::string wanted = dos::UpperAscii(value);
  std::string names;
  installer::MainAreaRecord trial = rec;
  const int values = o.pair >= 0 ? 3 : o.max - o.min + 1;
  for (int n = 0; n < values; ++n) {
    if (o.pair >= 0) {
      // A pair steps No, Yes, Ask from wherever it stands; start at No.
      while (installer::PairState(installer::GetU16(trial, o.offset), o.pair) != n) {
        installer::SetU16(trial, o.offset,
                          installer::AdvancePair(installer::GetU16(trial, o.offset), o.pair));
      }
    } else {
      trial[o.offset] = static_cast<std::uint8_t>(o.min + n);
    }
    const std::string name = installer::ChoiceText(trial, o.row, 0);
    if (dos::UpperAscii(name) == wanted) {
      rec = trial;
      return true;
    }
    names += (n == 0 ? "" : n + 1 == values ? " or " : ", ") + name;
  }
  problem = (value.empty() ? "an empty value" : std::string(value)) + " is not " + names;
  return false;
}

// Stores the value as the option's field would; false with the refusal.
bool SetOption(installer::MainAreaRecord& rec, const OptionSpec& o, std::string_view value,
               std::string& problem) {
  switch (o.kind) {
    case OptionKind::kText: {
      const auto length = static_cast<std::size_t>(o.max_length);
      const std::optional<std::string> text = ReadFieldText(value, length, problem);
      if (text) installer::SetString(rec, o.offset, length, *text);
      return text.has_value();
    }
    case OptionKind::kYesNo: {
      const std::optional<bool> yes = ReadYesNo(value, problem);
      if (yes) installer::SetBool(rec, o.offset, *yes);
      return yes.has_value();
    }
    case OptionKind::kNumber: {
      const std::optional<std::int64_t> number = ReadNumber(value, o.min, o.max, problem);
      if (!number) return false;
      if (o.bits == 32) {
        installer::SetI32(rec, o.offset, static_cast<std::int32_t>(*number));
      } else {
        installer::SetU16(rec, o.offset, static_cast<std::uint16_t>(*number));
      }
      return true;
    }
    case OptionKind::kChoice: return SetChoice(rec, o, value, problem);
  }
  return false;
}

}  // namespace

void ApplyOptionLines(const std::vector<Line>& lines, Settings& settings) {
  installer::MainAreaRecord& rec = settings.after.main;
  std::array<const Line*, kOptionCount> given{};
  std::array<std::string, kOptionCount> given_value{};
  std::vector<int> changed_rows;
  std::vector<Line> settings_lines;
  for (const Line& line : lines) {
    if (!IsSectionHeading(line.text)) settings_lines.push_back(line);
  }
  for (const LabelledLine& m :
       MatchLines(settings_lines, kLabels, "no option has this label", settings)) {
    const std::size_t i = m.index;
    const OptionSpec& o = kOptions[i];
    given[i] = m.line;
    // The value as shown stands for itself, whatever its bytes: a code
    // without a name, blanks at the end of a text.
    const std::string old_value = Shown(rec, o);
    if (m.value == settings.AsWritten(old_value)) {
      given_value[i] = old_value;
      continue;
    }
    std::string problem;
    if (!SetOption(rec, o, m.value, problem)) {
      settings.Refuse(*m.line, std::string(o.label) + ": " + problem);
      given[i] = nullptr;
      continue;
    }
    given_value[i] = Shown(rec, o);
    if (given_value[i] != old_value) changed_rows.push_back(o.row);
  }

  // As if the user had left each changed option in turn, from the top.
  std::sort(changed_rows.begin(), changed_rows.end());
  std::map<int, int> assigned_by;
  for (int row : changed_rows) {
    for (int target : installer::ApplyDependentOptions(rec, row)) assigned_by[target] = row;
  }
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    if (given[i] == nullptr || Shown(rec, kOptions[i]) == given_value[i]) continue;
    const OptionSpec& by = *installer::OptionAtRow(assigned_by.at(kOptions[i].row));
    const Line* by_line = given[static_cast<std::size_t>(installer::FieldNumberOfRow(by.row))];
    settings.Refuse(*given[i],
                    Contradiction(kOptions[i].label, given_value[i], by.label, Shown(rec, by),
                                  by_line->number, Shown(rec, kOptions[i])));
  }
}

}  // namespace kwset
