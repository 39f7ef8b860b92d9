#include "platform/wincon/console_keys.h"

#include <windows.h>

#include "platform/dos/code_page_437.h"
#include "platform/pc/bios_keys.h"
#include "platform/termcore/key_table.h"

namespace wincon {
namespace {

using term::BaseKey;

struct NamedRow {
  WORD virtual_key;
  BaseKey base;
};

// The keys the console names by their virtual-key code; the keypad's cursor
// keys (Num Lock off) arrive under the same codes as the grey ones.
constexpr NamedRow kNamedKeys[] = {
    {VK_UP, BaseKey::kUp},        {VK_DOWN, BaseKey::kDown},      {VK_LEFT, BaseKey::kLeft},
    {VK_RIGHT, BaseKey::kRight},  {VK_HOME, BaseKey::kHome},      {VK_END, BaseKey::kEnd},
    {VK_PRIOR, BaseKey::kPgUp},   {VK_NEXT, BaseKey::kPgDn},      {VK_INSERT, BaseKey::kIns},
    {VK_DELETE, BaseKey::kDel},   {VK_CLEAR, BaseKey::kCentre},   {VK_F1, BaseKey::kF1},
    {VK_F2, BaseKey::kF2},        {VK_F3, BaseKey::kF3},          {VK_F4, BaseKey::kF4},
    {VK_F5, BaseKey::kF5},        {VK_F6, BaseKey::kF6},          {VK_F7, BaseKey::kF7},
    {VK_F8, BaseKey::kF8},        {VK_F9, BaseKey::kF9},          {VK_F10, BaseKey::kF10},
    {VK_F11, BaseKey::kF11},      {VK_F12, BaseKey::kF12},        {VK_TAB, BaseKey::kTab},
    {VK_RETURN, BaseKey::kEnter}, {VK_BACK, BaseKey::kBackspace}, {VK_ESCAPE, BaseKey::kEsc},
};

constexpr DWORD kCtrl = LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED;
constexpr DWORD kAlt = LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED;

// A key of the numeric keypad that types a digit of an Alt+numpad code: the
// digits with Num Lock on, the same keys as cursor keys with it off (those
// come without the enhanced-key flag the grey cursor block has).
bool IsKeypadDigit(const KeyEvent& event) {
  if (event.virtual_key >= VK_NUMPAD0 && event.virtual_key <= VK_NUMPAD9) return true;
  if ((event.state & ENHANCED_KEY) != 0) return false;
  switch (event.virtual_key) {
    case VK_INSERT:
    case VK_END:
    case VK_DOWN:
    case VK_NEXT:
    case VK_LEFT:
    case VK_CLEAR:
    case VK_RIGHT:
    case VK_HOME:
    case VK_UP:
    case VK_PRIOR: return true;
    default: return false;
  }
}

// The key of a character typed without a key of its own.
std::optional<pc::Key> CharacterKey(char32_t ch, std::uint16_t scan_code) {
  int byte = ch < 0x80 ? static_cast<int>(ch) : dos::UnicodeToCp437(ch);
  if (byte < 0) return std::nullopt;
  auto scan = static_cast<std::uint8_t>(scan_code);
  if (scan == 0 && byte < 0x80) {
    // Pasted text and input methods come without a key; the US layout's stands in.
    scan = byte < 0x20 ? pc::keys::ScanCodeOf(static_cast<char>(byte + 0x40))
                       : pc::keys::ScanCodeOf(static_cast<char>(byte));
  }
  return pc::Key{static_cast<std::uint8_t>(byte), scan};
}

}  // namespace

std::optional<pc::Key> TranslateKey(const KeyEvent& event) {
  const DWORD state = event.state;
  // AltGr reaches the console as right Alt with left Ctrl; the character it
  // types is an ordinary one.
  const bool alt_gr =
      (state & RIGHT_ALT_PRESSED) != 0 && (state & LEFT_CTRL_PRESSED) != 0 && event.ch >= 0x20;
  unsigned mods = 0;
  if ((state & SHIFT_PRESSED) != 0) mods |= term::kShift;
  if (!alt_gr && (state & kCtrl) != 0) mods |= term::kCtrl;
  if (!alt_gr && (state & kAlt) != 0) mods |= term::kAlt;

  if ((mods & term::kAlt) != 0 && (mods & term::kCtrl) == 0 && IsKeypadDigit(event)) {
    return std::nullopt;
  }
  for (const NamedRow& row : kNamedKeys) {
    if (row.virtual_key == event.virtual_key) return term::BiosKey({row.base, mods});
  }
  if (event.ch == 0) return std::nullopt;
  const char32_t ch = event.ch;
  if ((mods & term::kAlt) != 0 && (mods & term::kCtrl) == 0) return term::AltCharKey(ch);
  return CharacterKey(ch, event.scan);
}

std::optional<pc::Key> TranslateKeyUp(const KeyEvent& event) {
  if (event.virtual_key != VK_MENU || event.ch == 0) return std::nullopt;
  // The composed character has no key of its own, as on the PC.
  return CharacterKey(event.ch, 0);
}

std::uint8_t ShiftStateOf(std::uint32_t state) {
  std::uint8_t shift = 0;
  if ((state & SHIFT_PRESSED) != 0) shift |= 0x02;
  if ((state & kCtrl) != 0) shift |= 0x04;
  if ((state & kAlt) != 0) shift |= 0x08;
  if ((state & SCROLLLOCK_ON) != 0) shift |= pc::kScrollLockBit;
  if ((state & NUMLOCK_ON) != 0) shift |= 0x20;
  if ((state & CAPSLOCK_ON) != 0) shift |= 0x40;
  return shift;
}

}  // namespace wincon
