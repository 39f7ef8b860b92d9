/*
 * Turns a ReaderInfo into the text report: options, colours, keys and, when it was read, the
 * editor setup. FormatReport passes one ReportLines through the Add functions in that order, and
 * they build each row with the public line functions, which return plain strings and can be used
 * alone. Sections are parted by blank lines, so the order of the calls also decides where these
 * fall.
 */
#include "reader/report.h"

#include <cstdio>

#include "platform/dos/locale_text.h"
#include "platform/dos/visible_text.h"
#include "reader/display_order.h"
#include "reader/key_text.h"
#include "reader/line_text.h"
#include "reader/option_table.h"
#include "reader/record_bytes.h"
#include "reader/report_lines.h"

namespace kwinfo {

namespace {

std::string Hex(std::uint8_t value) {
  // Two digits and the closing zero: 7 gives "07", and a byte never needs more than "FF".
  char buffer[3];
  std::snprintf(buffer, sizeof buffer, "%02X", value);
  return buffer;
}

void AddOptions(ReportLines& out, const installer::MainAreaRecord& main) {
  out.Add(kOptionsHeading);
  std::size_t heading = 0;
  for (const installer::OptionSpec& option : installer::kOptions) {
    // Puts out every heading that lies above the option. Row 38 is printed just before the option
    // of row 40, while "End of Options" on row 89 is never reached, as the last option is on row
    // 86.
    while (heading < installer::kSectionHeadings.size() &&
           installer::kSectionHeadings[heading].row < option.row) {
      out.Add(installer::kSectionHeadings[heading++].text);
    }
    out.Add(OptionLine(main, option));
  }
  out.Add("");
}

void AddColours(ReportLines& out, const installer::ColourSet& set) {
  for (bool colour : {false, true}) {
    out.Add(colour ? kColourHeading : kMonochromeHeading);
    for (std::size_t i = 0; i < installer::kColourRoleCount; ++i) {
      // Both tables lie in one set, and TableOffset gives the start of the one wanted; the role is
      // the index within it.
      out.Add(ColourLine(i, set[installer::TableOffset(colour) + i]));
    }
    out.Add("");
  }
}

void AddKeys(ReportLines& out, const ReaderInfo& info) {
  out.Add(kKeysHeading);
  // Marks the commands shown in the first list, so that the second lists only the rest.
  bool offered[keyboard::kCommandCount] = {};
  for (std::uint8_t code : keyboard::kDisplayOrder) {
    // Tested before the code is used as an index, since a separator stands for a blank line and
    // not for a command.
    if (code == keyboard::kSeparatorRow) {
      out.Add("");
      continue;
    }
    offered[code] = true;
    out.Add(KeyLine(info.keys[code].name, info.keys[code]));
  }
  out.Add("");
  // Keys the installer neither shows nor changes, but the reader may still use.
  out.Add(kOtherKeysHeading);
  for (std::size_t code = 0; code < keyboard::kCommandCount; ++code) {
    const keyboard::CommandEntry& entry = info.keys[code];
    // A command that has neither a primary nor a secondary key is left out here, though the first
    // list shows it with empty key cells.
    if (offered[code] || (entry.primary.sequence.empty() && entry.secondary.sequence.empty())) {
      continue;
    }
    out.Add(KeyLine(OtherKeyName(static_cast<std::uint8_t>(code), entry), entry));
  }
  for (const keyboard::DroppedEntry& d : info.dropped) {
    out.Add(std::string(kDroppedPrefix) + std::to_string(d.code) + " " + info.keys[d.code].name +
            ": " + keyboard::KeyText(d.keys) + " is dropped");
  }
}

void AddEditor(ReportLines& out, const installer::ExternalEditorRecord& editor) {
  // AddKeys ends without a blank line, so this section brings its own.
  out.Add("");
  out.Add(kEditorHeading);
  for (const installer::EditorField& field : installer::kEditorFields) {
    out.Add(EditorLine(editor, field));
  }
}

}  // namespace

std::string OptionLine(const installer::MainAreaRecord& main, const installer::OptionSpec& option) {
  return " " + Column(option.label, kLabelWidth) + installer::OptionValueText(main, option);
}

std::string_view ColourLabel(std::size_t role) {
  std::string_view label = installer::kColourRoles[role].label;
  // The report line adds its own leading blank, so one is taken off here to keep the labels in
  // line. Further blanks stay.
  if (!label.empty() && label.front() == ' ') label.remove_prefix(1);
  return label;
}

std::string ColourLine(std::size_t role, std::uint8_t attribute) {
  return " " + Column(ColourLabel(role), kLabelWidth) + Hex(attribute);
}

std::string KeyCellText(const keyboard::KeySequence& keys) {
  if (keys.empty()) return std::string(kNoKey);
  // What command mode takes as a first key: control characters, DEL, the
  // digits and the two-byte keys (0x00 and a scan code).
  const std::uint8_t first = keys[0];
  // Ctrl-K (0x0B) and F1 (0x00 0x3B) pass this test and are shown as they are; "A" (0x41) does not
  // and gets the literal prefix. Only the first key counts, whatever follows it.
  const bool command_mode = first < 0x20 || first == 0x7F || (first >= '0' && first <= '9');
  return (command_mode ? "" : std::string(kLiteralPrefix)) + keyboard::KeyText(keys);
}

std::string KeyLine(std::string_view name, const keyboard::CommandEntry& entry) {
  // The last cell is not padded, so the line ends with its text.
  return " " + Column(name, kNameWidth) + Column(KeyCellText(entry.primary.sequence), kKeyWidth) +
         KeyCellText(entry.secondary.sequence);
}

std::string OtherKeyName(std::uint8_t code, const keyboard::CommandEntry& entry) {
  // The number comes first because the name may be empty: code 5 gives "5" or "5 NAME".
  return std::to_string(code) + (entry.name.empty() ? "" : " " + entry.name);
}

std::string_view EditorLabel(const installer::EditorField& field) {
  // The screen label may end in a colon and padding, which the report drops: "Name : " becomes
  // "Name". Colons inside the label stay.
  std::string_view label = field.label;
  while (!label.empty() && (label.back() == ' ' || label.back() == ':')) label.remove_suffix(1);
  return label;
}

std::string EditorValueText(const installer::ExternalEditorRecord& editor,
                            const installer::EditorField& field) {
  switch (field.kind) {
    case installer::EditorFieldKind::kYesNo:
      return installer::GetBool(editor, field.offset) ? "Y" : "N";
    case installer::EditorFieldKind::kText:
      // Every text field of this record has the same capacity, so the field itself carries none.
      return installer::GetString(editor, field.offset, installer::kEditorTextCapacity);
    case installer::EditorFieldKind::kNumber:
      return std::to_string(installer::GetU16(editor, field.offset));
  }
  return {};
}

std::string EditorLine(const installer::ExternalEditorRecord& editor,
                       const installer::EditorField& field) {
  return " " + Column(EditorLabel(field), kLabelWidth) + EditorValueText(editor, field);
}

std::string FormatReport(const ReaderInfo& info, const dos::LocaleText& text) {
  ReportLines out(text);
  AddOptions(out, info.main);
  AddColours(out, info.colours);
  AddKeys(out, info);
  // Without an editor record the section is left out, heading included.
  if (info.editor) AddEditor(out, *info.editor);
  return out.Take();
}

}  // namespace kwinfo
