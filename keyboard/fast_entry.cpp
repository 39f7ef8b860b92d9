#include "keyboard/fast_entry.h"

#include <algorithm>
#include <string>

#include "keyboard/capture.h"
#include "keyboard/key_cell_view.h"
#include "reader/display_order.h"
#include "reader/key_text.h"
#include "reader/line_text.h"

namespace keyboard {

namespace {

constexpr std::string_view kIntroduction[] = {
    "Press <Enter> to accept default",
    "Press keys followed by <Enter> for new key sequence",
    "Press <Bksp> to back up one keystroke, C to Clear, R to Restore",
    "Press <ScrollLock> to toggle literal mode",
    "Press <Escape> to quit entering commands",
    "Random access editing is available when you are finished",
};
constexpr std::string_view kPrimaryLabel = "( Primary ): ";
constexpr std::string_view kSecondaryLabel = "(Secondary): ";
constexpr std::string_view kToEditor = "Press a key to invoke full screen key editor ";
constexpr std::size_t kShownKeyWidth = 18;
constexpr int kFieldExtra = 20;  // the field runs 20 columns past its first

// Asks for one cell of the command on the current console line; true when
// the walk is to end (Esc).
bool AskCell(ScreenLayer& layer, const std::string& name, std::string_view label, KeyCell& cell) {
  pc::Console& console = layer.pc().console;
  std::string line = PadRight(name, kCommandNameLength);
  line += label;
  std::string shown = KeyText(cell.sequence);
  line += shown.size() < kShownKeyWidth ? PadRight(shown, kShownKeyWidth) : shown;
  line += ' ';
  console.Write(line);

  KeyCell field;
  const int column = layer.pc().screen.cursor_col();
  field.first_column = static_cast<std::uint8_t>(column);
  // A long key text pushes the field right; it still ends on this row.
  field.last_column =
      static_cast<std::uint8_t>(std::min(column + kFieldExtra, pc::Screen::kColumns));
  const int row = layer.pc().screen.cursor_row();
  const CaptureResult result = CaptureSequence(layer, field, row);
  if (result.changed) {
    cell.sequence = field.sequence;
    cell.changed = true;
    cell.conflict = false;
    DrawCell(layer, field, row, layer.attributes().changed);
  } else {
    DrawCell(layer, field, row, layer.attributes().normal);
  }
  console.WriteLine();
  return result.escaped;
}

}  // namespace

void RunFastEntry(ScreenLayer& layer, CommandTable& table) {
  pc::Console& console = layer.pc().console;
  console.WriteLine();
  for (std::string_view text : kIntroduction) console.WriteLine(text);
  console.WriteLine();
  bool escaped = false;
  for (int position = 1; position <= static_cast<int>(kDisplayPositions) && !escaped; ++position) {
    const std::uint8_t code = CodeAtPosition(position);
    if (code == kSeparatorRow) continue;
    CommandEntry& command = table[code];
    escaped = AskCell(layer, command.name, kPrimaryLabel, command.primary);
    if (!escaped) escaped = AskCell(layer, command.name, kSecondaryLabel, command.secondary);
  }
  console.WriteLine();
  console.Write(kToEditor);
  layer.pc().keyboard.ReadChar();
}

}  // namespace keyboard
