#pragma once

#include <memory>
#include <string_view>

#include "platform/pc/backend.h"

namespace term {

// The terminal backend for a program started in a terminal (standard input
// and output), set up from the environment: the locale's character set,
// TERM, NO_COLOR (when not empty) and ESCDELAY. Nothing on the terminal changes until the
// program takes the screen over. Create it before switching Ctrl-Break
// checking off, so that it knows the interrupt key's original state.
//
// On Windows the console is the terminal: platform/wincon's backend is
// returned, and of the environment only NO_COLOR counts.
//
// Without a usable terminal it writes "<program> needs a terminal: " and the
// reason on standard error and ends the program with exit code 1
// (dos::ProgramExit).
std::unique_ptr<pc::Backend> OpenTerminal(std::string_view program);

}  // namespace term
