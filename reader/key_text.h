#pragma once

#include <string>
#include <string_view>

#include "reader/key_sequence.h"

namespace keyboard {

// The sequence as users read it, piece by piece: "<Name>" for a two-byte key,
// "<Null>" for a lone 0x00 at the end, "<Esc>", "<CtrlK>" for the control
// characters, "<CtrlBks>" for 0x7F, any other byte as itself. Cut to 80.
std::string KeyText(const KeySequence& sequence);

// Key text read back into the sequence it shows: the names of the key-name
// table and of the single bytes above, in angle brackets, and any other
// character as itself. `problem` tells why a text gives no sequence (a name
// no key has, "<?>" among them, more than six bytes, a text that is not the
// one the sequence shows); it is empty when `keys` holds the sequence.
struct ParsedKeyText {
  KeySequence keys;
  std::string problem;
};
ParsedKeyText ParseKeyText(std::string_view text);

}  // namespace keyboard
