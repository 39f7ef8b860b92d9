#pragma once

#include <cstdint>
#include <optional>

#include "platform/pc/backend.h"

namespace wincon {

// What a console key event says about a key press: the fields of the
// console's KEY_EVENT_RECORD that decide the BIOS key.
struct KeyEvent {
  std::uint16_t virtual_key = 0;
  std::uint16_t scan = 0;   // the keyboard's own scan code, as the PC BIOS has it
  char16_t ch = 0;          // the character typed, 0 for none
  std::uint32_t state = 0;  // the console's control-key state
};

// The BIOS key for a key press, or nothing for a key that gives none (a
// modifier or lock key on its own, a character without a CP437 glyph).
// Named keys (cursor block, function keys, Tab, Enter, Backspace, Esc) take
// their modified form from the PC's table, so Ctrl+Enter is {10, 0x1C};
// typed characters keep the scan code of the key that typed them.
// A digit of the keypad typed with Alt held (and no Ctrl) is part of an
// Alt+numpad character and gives no key.
std::optional<pc::Key> TranslateKey(const KeyEvent& event);

// The key a key release gives: only the release of Alt that ends Alt+numpad
// entry carries a character, the one composed; every other release gives
// nothing.
std::optional<pc::Key> TranslateKeyUp(const KeyEvent& event);

// The BIOS shift-state byte for a control-key state: Shift 0x02, Ctrl 0x04,
// Alt 0x08, Scroll Lock 0x10, Num Lock 0x20, Caps Lock 0x40.
std::uint8_t ShiftStateOf(std::uint32_t state);

}  // namespace wincon
