#pragma once

#include "keyboard/screen_layer.h"
#include "reader/command_table.h"

namespace keyboard {

// Guards the write: FindConflicts, with the running count shown on row 1.
// True when nothing collided.
bool CheckConflicts(ScreenLayer& layer, CommandTable& table);

}  // namespace keyboard
