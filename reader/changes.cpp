#include "reader/changes.h"

#include "reader/display_order.h"
#include "reader/external_editor_fields.h"
#include "reader/key_text.h"
#include "reader/option_table.h"
#include "reader/report.h"

namespace kwset {

namespace {

constexpr std::string_view kNoFile = "(no file)";

void Add(std::vector<Change>& changes, std::string label, std::string before, std::string after) {
  if (before != after) changes.push_back({std::move(label), std::move(before), std::move(after)});
}

// The keyboard installer's order, then the codes it does not offer.
std::vector<std::uint8_t> KeyOrder() {
  std::vector<std::uint8_t> order;
  bool offered[keyboard::kCommandCount] = {};
  for (std::uint8_t code : keyboard::kDisplayOrder) {
    if (code == keyboard::kSeparatorRow) continue;
    order.push_back(code);
    offered[code] = true;
  }
  for (std::size_t code = 0; code < keyboard::kCommandCount; ++code) {
    if (!offered[code]) order.push_back(static_cast<std::uint8_t>(code));
  }
  return order;
}

}  // namespace

std::vector<Change> ListChanges(const Settings& settings) {
  const kwinfo::ReaderInfo& before = settings.before;
  const kwinfo::ReaderInfo& after = settings.after;
  std::vector<Change> changes;
  for (const installer::OptionSpec& o : installer::kOptions) {
    Add(changes, std::string(o.label), installer::OptionValueText(before.main, o),
        installer::OptionValueText(after.main, o));
  }
  for (bool colour : {false, true}) {
    for (std::size_t role = 0; role < installer::kColourRoleCount; ++role) {
      const std::size_t at = installer::TableOffset(colour) + role;
      if (before.colours[at] == after.colours[at]) continue;
      Add(changes,
          std::string(colour ? "Colour table, " : "Monochrome table, ") +
              std::string(kwinfo::ColourLabel(role)),
          kwinfo::ColourLine(role, before.colours[at]).substr(1 + kwinfo::kLabelWidth),
          kwinfo::ColourLine(role, after.colours[at]).substr(1 + kwinfo::kLabelWidth));
    }
  }
  static const std::vector<std::uint8_t> key_order = KeyOrder();
  for (std::uint8_t code : key_order) {
    const keyboard::CommandEntry& old_entry = before.keys[code];
    const keyboard::CommandEntry& new_entry = after.keys[code];
    if (old_entry.primary.sequence == new_entry.primary.sequence &&
        old_entry.secondary.sequence == new_entry.secondary.sequence) {
      continue;
    }
    const std::string name =
        new_entry.name.empty() ? std::to_string(code) : std::string(new_entry.name);
    // Texts only for the cells that differ: most do not.
    if (old_entry.primary.sequence != new_entry.primary.sequence) {
      Add(changes, name + ", primary", kwinfo::KeyCellText(old_entry.primary.sequence),
          kwinfo::KeyCellText(new_entry.primary.sequence));
    }
    if (old_entry.secondary.sequence != new_entry.secondary.sequence) {
      Add(changes, name + ", secondary", kwinfo::KeyCellText(old_entry.secondary.sequence),
          kwinfo::KeyCellText(new_entry.secondary.sequence));
    }
  }
  if (settings.editor_given && after.editor) {
    if (!before.editor) changes.push_back({"KWEXTED.CFG", std::string(kNoFile), "a new file"});
    for (const installer::EditorField& field : installer::kEditorFields) {
      Add(changes, "External editor, " + std::string(kwinfo::EditorLabel(field)),
          before.editor ? kwinfo::EditorValueText(*before.editor, field) : std::string(kNoFile),
          kwinfo::EditorValueText(*after.editor, field));
    }
  }
  return changes;
}

}  // namespace kwset
