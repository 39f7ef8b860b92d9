/*
 * Applies the lines of the external editor section in three passes. The first sets the fields and
 * notes which ones changed, the second runs the swap rules for those, and the third refuses lines
 * whose value a rule has overridden. Values are compared as displayed text, so two spellings of
 * one value do not count as a change.
 */
#include "reader/editor_lines.h"

#include <algorithm>
#include <array>
#include <map>

#include "reader/dependency_rules.h"
#include "reader/external_editor_fields.h"
#include "reader/record_bytes.h"
#include "reader/report.h"
#include "reader/setting_value.h"

namespace kwset {

namespace {

using installer::EditorField;
using installer::EditorFieldKind;
using installer::kEditorFields;

constexpr std::size_t kFieldCount = kEditorFields.size();

std::array<std::string_view, kFieldCount> Labels() {
  std::array<std::string_view, kFieldCount> labels{};
  for (std::size_t i = 0; i < kFieldCount; ++i) labels[i] = kwinfo::EditorLabel(kEditorFields[i]);
  return labels;
}

std::string Shown(const installer::ExternalEditorRecord& rec, const EditorField& field) {
  return WithoutTrailingBlanks(kwinfo::EditorValueText(rec, field));
}

// Each kind parses before it stores, so a refused value leaves the record as it was.
bool SetField(installer::ExternalEditorRecord& rec, const EditorField& field,
              std::string_view value, std::string& problem) {
  switch (field.kind) {
    case EditorFieldKind::kYesNo: {
      const std::optional<bool> yes = ReadYesNo(value, problem);
      if (yes) installer::SetBool(rec, field.offset, *yes);
      return yes.has_value();
    }
    case EditorFieldKind::kText: {
      const std::optional<std::string> text =
          ReadFieldText(value, installer::kEditorTextCapacity, problem);
      if (text) installer::SetString(rec, field.offset, installer::kEditorTextCapacity, *text);
      return text.has_value();
    }
    case EditorFieldKind::kNumber: {
      const std::optional<std::int64_t> number =
          ReadNumber(value, 0, installer::kEditorNumberMax, problem);
      if (number) installer::SetU16(rec, field.offset, static_cast<std::uint16_t>(*number));
      return number.has_value();
    }
  }
  return false;
}

}  // namespace

void ApplyEditorLines(const std::vector<Line>& lines, const Line& heading, Settings& settings) {
  static const std::array<std::string_view, kFieldCount> labels = Labels();
  // Set before the early return, so a refused section still counts as given.
  settings.editor_given = true;
  if (!settings.before.editor_problem.empty()) {
    settings.Refuse(heading, settings.before.editor_problem);
    return;
  }
  if (!settings.after.editor) {
    // Built from the main record as it stands at this call.
    settings.after.editor = installer::FreshEditorRecord(settings.after.main);
  }
  installer::ExternalEditorRecord& rec = *settings.after.editor;
  // Indexed by field; null means no line, or one already refused.
  std::array<const Line*, kFieldCount> given{};
  std::array<std::string, kFieldCount> given_value{};
  std::vector<int> changed;
  for (const LabelledLine& m : MatchLines(
           lines, labels, "no field of the external editor setup has this label", settings)) {
    const std::size_t i = m.index;
    const std::string label(labels[i]);
    given[i] = m.line;
    const std::string old_value = Shown(rec, kEditorFields[i]);
    // Repeating the old value needs no parsing and sets off no rule. It is still recorded, so the
    // last pass notices if a rule overrides it.
    if (m.value == settings.AsWritten(old_value)) {
      given_value[i] = old_value;
      continue;
    }
    std::string problem;
    if (!SetField(rec, kEditorFields[i], m.value, problem)) {
      settings.Refuse(*m.line, std::string(label).append(": ").append(problem));
      // Keeps the last pass from refusing the same line again.
      given[i] = nullptr;
      continue;
    }
    given_value[i] = Shown(rec, kEditorFields[i]);
    if (given_value[i] != old_value) changed.push_back(static_cast<int>(i));
  }

  // Rules run in field order, whatever the order of the lines.
  std::sort(changed.begin(), changed.end());
  std::map<int, int> assigned_by;
  for (int field : changed) {
    // If shell swap is changed to no and smart swap to yes, the one with the lower field number
    // runs first and overrides the other, whose own rule then no longer matches.
    for (int target : installer::ApplySwapRules(rec, field)) assigned_by[target] = field;
  }
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    if (given[i] == nullptr || Shown(rec, kEditorFields[i]) == given_value[i]) continue;
    // Since the first pass only the rules have altered the record, so a field that differs from
    // its given value has an entry here.
    const auto by = static_cast<std::size_t>(assigned_by.at(static_cast<int>(i)));
    settings.Refuse(*given[i], Contradiction(labels[i], given_value[i], labels[by],
                                             Shown(rec, kEditorFields[by]), given[by]->number,
                                             Shown(rec, kEditorFields[i])));
  }
}

}  // namespace kwset
