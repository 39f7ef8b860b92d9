#pragma once

#include <string>

#include "keyboard/key_sequence.h"

namespace keyboard {

// The sequence as users read it, piece by piece: "<Name>" for a two-byte key,
// "<Null>" for a lone 0x00 at the end, "<Esc>", "<CtrlK>" for the control
// characters, "<CtrlBks>" for 0x7F, any other byte as itself. Cut to 80.
std::string KeyText(const KeySequence& sequence);

}  // namespace keyboard
