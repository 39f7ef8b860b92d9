#pragma once

#include "keyboard/screen_layer.h"
#include "reader/command_table.h"

namespace keyboard {

// Walks every command of the display order on the scrolling console and asks
// for its primary and then its secondary key: Enter alone keeps the present
// one, typed keys replace it, Esc ends the walk at once (keys typed before it
// are still taken). Ends with a wait for any key.
void RunFastEntry(ScreenLayer& layer, CommandTable& table);

}  // namespace keyboard
