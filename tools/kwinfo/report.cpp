#include "tools/kwinfo/report.h"

#include <cstdio>

#include "installer/option_table.h"
#include "installer/record_bytes.h"
#include "keyboard/display_order.h"
#include "keyboard/key_text.h"
#include "keyboard/line_text.h"
#include "platform/dos/locale_text.h"
#include "platform/dos/visible_text.h"

namespace kwinfo {

namespace {

class Lines {
 public:
  explicit Lines(const dos::LocaleText& text) : locale_text_(text) {}
  // One line of CP437 text; trailing blanks are dropped so that padding never
  // shows up in a comparison.
  void Add(std::string_view cp437) {
    std::size_t end = cp437.find_last_not_of(' ');
    std::string_view line =
        end == std::string_view::npos ? std::string_view() : cp437.substr(0, end + 1);
    text_ += locale_text_.Convert(line);
    text_ += '\n';
  }
  // A line of CP437 text followed by a host name, whose bytes are the
  // host's own; a control character in it is shown, never sent.
  void AddWithHost(std::string_view cp437, std::string_view host, std::string_view after) {
    text_ += locale_text_.Convert(cp437);
    text_ += dos::VisibleText(host);
    text_ += locale_text_.Convert(after);
    text_ += '\n';
  }
  std::string Take() { return std::move(text_); }

 private:
  const dos::LocaleText& locale_text_;
  std::string text_;
};

std::string Hex(std::uint8_t value) {
  char buffer[3];
  std::snprintf(buffer, sizeof buffer, "%02X", value);
  return buffer;
}

// At least one blank between two columns, even after a text wider than its column.
std::string Column(std::string_view text, std::size_t width) {
  std::string cell(text);
  cell.resize(std::max(width, cell.size() + 1), ' ');
  return cell;
}

void AddOptions(Lines& out, const installer::MainAreaRecord& main) {
  out.Add(kOptionsHeading);
  std::size_t heading = 0;
  for (const installer::OptionSpec& option : installer::kOptions) {
    while (heading < installer::kSectionHeadings.size() &&
           installer::kSectionHeadings[heading].row < option.row) {
      out.Add(installer::kSectionHeadings[heading++].text);
    }
    out.Add(OptionLine(main, option));
  }
  out.Add("");
}

void AddColours(Lines& out, const installer::ColourSet& set) {
  for (bool colour : {false, true}) {
    out.Add(colour ? kColourHeading : kMonochromeHeading);
    for (std::size_t i = 0; i < installer::kColourRoleCount; ++i) {
      out.Add(ColourLine(i, set[installer::TableOffset(colour) + i]));
    }
    out.Add("");
  }
}

void AddKeys(Lines& out, const ReaderInfo& info) {
  out.Add(kKeysHeading);
  bool offered[keyboard::kCommandCount] = {};
  for (std::uint8_t code : keyboard::kDisplayOrder) {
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

void AddEditor(Lines& out, const installer::ExternalEditorRecord& editor) {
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
  const bool command_mode = first < 0x20 || first == 0x7F || (first >= '0' && first <= '9');
  return (command_mode ? "" : std::string(kLiteralPrefix)) + keyboard::KeyText(keys);
}

std::string KeyLine(std::string_view name, const keyboard::CommandEntry& entry) {
  return " " + Column(name, kNameWidth) + Column(KeyCellText(entry.primary.sequence), kKeyWidth) +
         KeyCellText(entry.secondary.sequence);
}

std::string OtherKeyName(std::uint8_t code, const keyboard::CommandEntry& entry) {
  return std::to_string(code) + (entry.name.empty() ? "" : " " + entry.name);
}

std::string_view EditorLabel(const installer::EditorField& field) {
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
  Lines out(text);
  AddOptions(out, info.main);
  AddColours(out, info.colours);
  AddKeys(out, info);
  if (info.editor) AddEditor(out, *info.editor);
  return out.Take();
}

std::string FormatPaths(const std::vector<PathCheck>& checks, const dos::LocaleText& text) {
  Lines out(text);
  out.Add("");
  out.Add(kPathsHeading);
  for (const PathCheck& check : checks) {
    const std::string start = " " + Column(check.label, kLabelWidth);
    if (check.dos.empty()) {
      out.Add(start + "(not set)");
      continue;
    }
    if (check.state == dos::PlaceState::kDriveNotMapped) {
      out.Add(start + check.dos + ": " + std::string(dos::PlaceStateText(check.state)));
      continue;
    }
    std::string state(dos::PlaceStateText(check.state));
    if (check.kind == PathKind::kFileFolder) state = "folder " + state;
    out.AddWithHost(start + check.dos + " -> ", check.place.host, ": " + state);
  }
  return out.Take();
}

std::string FormatDrives(const dos::DriveMap& drives, const dos::LocaleText& text) {
  Lines out(text);
  out.Add(kDrivesHeading);
  if (drives.mappings().empty()) out.Add(" (no drive is mapped)");
  for (const dos::DriveMapping& m : drives.mappings()) {
    out.AddWithHost(std::string(" ") + m.letter + ": ", m.folder, "");
    out.AddWithHost("     from ", m.origin, "");
  }
  return out.Take();
}

}  // namespace kwinfo
