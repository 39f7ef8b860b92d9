#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/pc/backend.h"

namespace term {

// The keys that a terminal reports by name (the cursor block, the function
// keys) or as a control character with a key of its own (Tab, Enter...).
enum class BaseKey : std::uint8_t {
  kUp,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kPgUp,
  kPgDn,
  kIns,
  kDel,
  kCentre,  // keypad 5
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kTab,
  kEnter,
  kBackspace,
  kEsc,
};

// Modifier bits as xterm counts them (its parameter is 1 + these bits).
inline constexpr unsigned kShift = 1;
inline constexpr unsigned kAlt = 2;
inline constexpr unsigned kCtrl = 4;

struct NamedKey {
  BaseKey base = BaseKey::kEsc;
  unsigned mods = 0;
  bool operator==(const NamedKey&) const = default;
};

// The BIOS key for a named key with modifiers. A PC keyboard knows one
// modified form per key, so Ctrl wins over Alt and Alt over Shift.
pc::Key BiosKey(NamedKey key);

// Which function-key numbers mean which shifted keys. xterm-likes count
// F13-F24 as Shift+F1..F12, then Ctrl, Ctrl+Shift, Alt and Alt+Shift in
// blocks of twelve; the Linux console sends Shift+F1/F2 as F11/F12 and
// Shift+F3..F10 as F13..F20.
enum class FKeyLayout { kXterm, kLinuxConsole };

// The key behind an ncurses key name: "KEY_UP", "KEY_F(17)", "KEY_BTAB", or
// one of terminfo's extended names such as "kLFT5" (Ctrl+Left) or "kDC3"
// (Alt+Del). Names of keys a PC does not have give nothing.
std::optional<NamedKey> ParseKeyName(std::string_view name, FKeyLayout layout);

// A typed character (Unicode) as the BIOS key that types it; nothing when the
// PC cannot type it (a character without a CP437 glyph).
std::optional<pc::Key> CharKey(char32_t ch);

// Alt held with a typed character (the terminal sent Esc and the character);
// nothing when the PC has no Alt form of it.
std::optional<pc::Key> AltCharKey(char32_t ch);

}  // namespace term
