#pragma once

#include <string_view>

#include "keyboard/screen_layer.h"
#include "reader/command_table.h"

namespace keyboard {

// Rewrites the help file's key fields after the keyboard area was written:
// the places of every cell whose changed mark is set, and the whole
// function-key page. Every failure ends the program.
void UpdateHelpFile(ScreenLayer& layer, std::string_view executable, const CommandTable& table);

}  // namespace keyboard
