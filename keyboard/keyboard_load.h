#pragma once

#include <optional>
#include <string>
#include <vector>

#include "keyboard/screen_layer.h"
#include "keyboard/target.h"
#include "reader/command_table.h"
#include "reader/keyboard_area.h"

namespace keyboard {

// Finds and reads the area of the open target. Every failure is fatal.
KeyboardArea ReadKeyboardArea(Target& target);

// Row 1: the warning for a command with more than two definitions, one after
// the other for each dropped entry.
void WarnExtraDefinitions(ScreenLayer& layer, const CommandTable& table,
                          const std::vector<DroppedEntry>& dropped);

// A keyboard installation's start: the area read, the table initialised and
// loaded (warnings on row 1), the restore copy taken, and the help file
// beside the executable read as it is then, for W to compare its fields with.
struct LoadedKeyboard {
  KeyboardArea area;
  CommandTable table;
  CommandTable restore;
  std::optional<std::string> help_at_start;  // none when it could not be read
};
LoadedKeyboard LoadKeyboard(Target& target);

// Writes exactly `len` bytes of the serialized table at the list position.
// A list that does not fit is refused before anything is written; both that
// and a short write are fatal.
void WriteKeyboardArea(Target& target, const KeyboardArea& area, const CommandTable& table);

}  // namespace keyboard
