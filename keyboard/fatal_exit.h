#pragma once

#include <initializer_list>
#include <string_view>

#include "keyboard/screen_layer.h"

namespace keyboard {

// Ends the whole program because the keyboard installer cannot go on: the
// screen is reset, an empty line and the message (cut to 80 characters) follow
// on lines of their own, and the end travels to main() as ProgramExit{1},
// which gives the terminal and the interrupt key back. Nothing is saved.
//
// The message has to outlive the program, so when the display is taken over it
// is given back first and the lines go out on the user's terminal as plain
// text. `notes` are lines that belong to the failure and would otherwise be
// wiped by the reset; they stand between the empty line and the message.
[[noreturn]] void FatalExit(ScreenLayer& layer, std::string_view message,
                            std::initializer_list<std::string_view> notes = {});

}  // namespace keyboard
