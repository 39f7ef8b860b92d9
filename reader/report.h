#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/locale_text.h"
#include "reader/external_editor_fields.h"
#include "reader/option_table.h"
#include "reader/reader_info.h"

namespace kwinfo {

// The report's sections, in order; the editor's only when KWEXTED.CFG is there.
inline constexpr std::string_view kOptionsHeading = "[Options]";
inline constexpr std::string_view kMonochromeHeading = "[Colours: monochrome table]";
inline constexpr std::string_view kColourHeading = "[Colours: colour table]";
inline constexpr std::string_view kKeysHeading = "[Keys: command, primary, secondary]";
inline constexpr std::string_view kOtherKeysHeading =
    "[Keys not offered by the keyboard installer]";
inline constexpr std::string_view kEditorHeading = "[External editor: KWEXTED.CFG]";
// Derived from the machine the report is made on, not from the reader's files.
inline constexpr std::string_view kPathsHeading = "[Paths on this machine]";
inline constexpr std::string_view kDrivesHeading = "[DOS drives on this machine]";
// Starts the line for each definition the table had no room for.
inline constexpr std::string_view kDroppedPrefix = " more than 2 definitions for command ";

// Every setting line is a blank, the label in a column of this width and the
// value: the values start in the option screen's column 35. Key lines are a
// blank, the command's name, the primary and the secondary key in columns of
// the widths below. A text wider than its column still gets one blank after it.
inline constexpr std::size_t kLabelWidth = 32;
inline constexpr std::size_t kNameWidth = 27;
inline constexpr std::size_t kKeyWidth = 25;

// A key cell's text: "(None)" for an empty cell, the key text otherwise.
// A sequence whose first key the keyboard editor takes only in literal mode
// (a letter, a blank, a punctuation mark or a character above ASCII) has
// "literal:" before it ("literal:AB", "literal:/"), so that it never reads
// as a key named in some other notation, nor as "(None)".
inline constexpr std::string_view kNoKey = "(None)";
inline constexpr std::string_view kLiteralPrefix = "literal:";
std::string KeyCellText(const keyboard::KeySequence& keys);

// The lines of the report, in code page 437 and before trailing blanks are
// dropped.
std::string OptionLine(const installer::MainAreaRecord& main, const installer::OptionSpec& option);
std::string_view ColourLabel(std::size_t role);  // the Colors list's label without its blank
std::string ColourLine(std::size_t role, std::uint8_t attribute);
std::string KeyLine(std::string_view name, const keyboard::CommandEntry& entry);
// A key line's name outside the keyboard installer's list: the code, then the name.
std::string OtherKeyName(std::uint8_t code, const keyboard::CommandEntry& entry);
std::string_view EditorLabel(const installer::EditorField& field);  // without " :"
std::string EditorValueText(const installer::ExternalEditorRecord& editor,
                            const installer::EditorField& field);
std::string EditorLine(const installer::ExternalEditorRecord& editor,
                       const installer::EditorField& field);

// The configuration as plain text: the main options with their labels and
// values as the option screens show them, the colour roles of both tables in
// hex, the key assignments in the keyboard installer's order, and the
// external editor setup when the executable has one beside it. The same
// configuration always gives the same text. Texts from the reader are code
// page 437, written as `text` shows them in the user's character set.
std::string FormatReport(const ReaderInfo& info, const dos::LocaleText& text);

}  // namespace kwinfo
