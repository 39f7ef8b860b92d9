#pragma once

#include <string>

#include "keyboard/keyboard_load.h"
#include "keyboard/target.h"

namespace keyboard {

// W: the keyboard area of the executable and the key fields of the help file
// beside it, written as one save: both files new, or (on any failure) both as
// they were. Just before writing, the area and the help fields must still
// hold what was read at the start, under the executable's lock, so that no
// other program's save is overwritten. "" when written; otherwise the line that tells why not.
std::string SaveKeyboard(Target& target, const LoadedKeyboard& keyboard);

}  // namespace keyboard
