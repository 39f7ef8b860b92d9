#pragma once

#include <cstdint>
#include <string_view>

#include "keyboard/screen_layer.h"

namespace keyboard {

// The keyboard installer's prompts: plain console output at the cursor in the
// console's text attribute, keys read one character at a time (a key without a
// character gives 0 and then its scan code, each read as a character).

// Writes the question (cut to 80), then " (Y/N/<Enter> for ", the default
// letter and ") ", and waits for Y or N (either case; Enter stands for the
// default). Echoes the letter, ends the line and returns true for Y.
bool AskYesNo(ScreenLayer& layer, std::string_view question, char default_letter);

// Writes the prompt (cut to 80) and waits, without echo, for a key that is one
// of the letters once upper-cased; returns that letter.
char AskChoice(ScreenLayer& layer, std::string_view prompt, std::string_view letters);

// The key editor's key reader: a character key gives the character
// upper-cased; a key without a character gives the editor's control code for
// the arrows, Home, End, PgUp and PgDn, else its bare scan code. Keys whose
// code the editor does not use are skipped.
std::uint8_t ReadEditorKey(ScreenLayer& layer);

}  // namespace keyboard
