#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/pc/backend.h"

namespace webcon {

// What a page's keydown event says about a key press.
struct WebKeyEvent {
  std::string_view code;  // KeyboardEvent.code: the physical key ("KeyA", "F11", "ScrollLock")
  std::string_view key;   // KeyboardEvent.key: what it types or names ("a", "ArrowUp")
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool alt_graph = false;  // AltGr, which types characters rather than Alt keys
};

// The BIOS key for a key press, or nothing for a key that gives none (a
// modifier or lock key alone, a dead key, a character without a CP437 glyph).
// Named keys take their modified form from the PC's table (Ctrl+Enter is
// {10, 0x1C}); typed characters carry the scan code of the physical key, so
// that a key's scan code does not depend on the keyboard layout.
std::optional<pc::Key> TranslateKey(const WebKeyEvent& event);

// True for the key that switches Scroll Lock, which has no BIOS key of its own.
bool IsScrollLock(std::string_view code);

}  // namespace webcon
