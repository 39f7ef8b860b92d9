// Console key events to BIOS keys, as ReadConsoleInputW delivers them.
#include "platform/wincon/console_keys.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/pc/bios_keys.h"

namespace {

namespace k = pc::keys;

// One console event and the key it must give, where std::nullopt means no key at all. The event's
// braces hold the virtual key, the scan code, the character and the control key state, in that
// order.
struct KeyCase {
  const char* what;
  wincon::KeyEvent event;
  std::optional<pc::Key> key;
};

// Windows sets this bit for the grey cursor keys, whose scan codes the keypad shares. With Alt
// held, the bit decides whether the event is a key (grey End) or a digit being composed (keypad
// Ins).
constexpr DWORD kEnh = ENHANCED_KEY;

TEST(ConsoleKeys, EveryKindOfKeyBecomesItsBiosKey) {
  // Some rows rule each other out. AltGr arrives as right Alt with left Ctrl, so a printable
  // character must win there over both the Alt and the Ctrl reading. Pasted text brings scan code
  // 0, so 'q' must get 0x10 from its character.
  const KeyCase cases[] = {
      {"Down", {VK_DOWN, 0x50, 0, kEnh}, k::kDown},
      {"keypad Home, Num Lock off", {VK_HOME, 0x47, 0, 0}, k::kHome},
      {"Ctrl+Left", {VK_LEFT, 0x4B, 0, kEnh | LEFT_CTRL_PRESSED}, k::kCtrlLeft},
      {"F5", {VK_F5, 0x3F, 0, 0}, k::F(5)},
      {"Shift+F1", {VK_F1, 0x3B, 0, SHIFT_PRESSED}, k::ShiftF(1)},
      {"Alt+F10", {VK_F10, 0x44, 0, LEFT_ALT_PRESSED}, k::AltF(10)},
      {"Ctrl+F12", {VK_F12, 0x58, 0, RIGHT_CTRL_PRESSED}, k::CtrlF(12)},
      {"Enter", {VK_RETURN, 0x1C, u'\r', 0}, k::kEnter},
      {"Ctrl+Enter", {VK_RETURN, 0x1C, u'\n', LEFT_CTRL_PRESSED}, k::kCtrlEnter},
      {"Shift+Tab", {VK_TAB, 0x0F, 0, SHIFT_PRESSED}, k::kShiftTab},
      {"Esc", {VK_ESCAPE, 0x01, 27, 0}, k::kEsc},
      {"Backspace", {VK_BACK, 0x0E, 8, 0}, k::kBackspace},
      {"a", {'A', 0x1E, u'a', 0}, pc::Key{'a', 0x1E}},
      {"A with Caps Lock", {'A', 0x1E, u'A', CAPSLOCK_ON}, pc::Key{'A', 0x1E}},
      {"Ctrl+C is a key", {'C', 0x2E, 3, LEFT_CTRL_PRESSED}, pc::Key{3, 0x2E}},
      {"Alt+X", {'X', 0x2D, u'x', LEFT_ALT_PRESSED}, k::AltKey('x')},
      {"Alt+1", {'1', 0x02, u'1', LEFT_ALT_PRESSED}, k::AltKey('1')},
      {"keypad 7, Num Lock on", {VK_NUMPAD7, 0x47, u'7', NUMLOCK_ON}, pc::Key{'7', 0x47}},
      {"AltGr+Q types @",
       {'Q', 0x10, u'@', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED},
       pc::Key{'@', 0x10}},
      {"e acute is CP437 0x82", {0, 0x12, u'\u00e9', 0}, pc::Key{0x82, 0x12}},
      {"pasted text has no scan code", {0, 0, u'q', 0}, pc::Key{'q', 0x10}},
      {"no CP437 glyph", {0, 0, u'\u4e00', 0}, std::nullopt},
      {"Shift alone", {VK_SHIFT, 0x2A, 0, SHIFT_PRESSED}, std::nullopt},
      {"Scroll Lock alone", {VK_SCROLL, 0x46, 0, SCROLLLOCK_ON}, std::nullopt},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(wincon::TranslateKey(c.event), c.key) << c.what;
  }
}

TEST(ConsoleKeys, AltNumpadGivesTheComposedCharacterOnTheAltRelease) {
  // Alt+1 3 0 on the keypad: the digits give no key, the release of Alt
  // brings the character (0x82, e acute), without a key of its own.
  const DWORD alt = LEFT_ALT_PRESSED | NUMLOCK_ON;
  const KeyCase downs[] = {
      {"Alt", {VK_MENU, 0x38, 0, alt}, std::nullopt},
      {"keypad 1", {VK_NUMPAD1, 0x4F, 0, alt}, std::nullopt},
      {"keypad 3", {VK_NUMPAD3, 0x51, 0, alt}, std::nullopt},
      {"keypad 0 as Ins, Num Lock off", {VK_INSERT, 0x52, 0, LEFT_ALT_PRESSED}, std::nullopt},
  };
  for (const KeyCase& c : downs) EXPECT_EQ(wincon::TranslateKey(c.event), c.key) << c.what;
  // The release carries Num Lock but no Alt bit, so it is known by VK_MENU and its character. Scan
  // code 0 marks the result as composed.
  EXPECT_EQ(wincon::TranslateKeyUp({VK_MENU, 0x38, u'\u00e9', NUMLOCK_ON}), (pc::Key{0x82, 0}));
  // A plain Alt release, and every other release, gives nothing.
  EXPECT_EQ(wincon::TranslateKeyUp({VK_MENU, 0x38, 0, 0}), std::nullopt);
  EXPECT_EQ(wincon::TranslateKeyUp({'A', 0x1E, u'a', 0}), std::nullopt);
  // A composed character still has to exist in CP437, which has none for U+4E00.
  EXPECT_EQ(wincon::TranslateKeyUp({VK_MENU, 0x38, u'\u4e00', 0}), std::nullopt);
  // The grey cursor keys stay Alt keys of their own.
  EXPECT_NE(wincon::TranslateKey({VK_END, 0x4F, 0, kEnh | LEFT_ALT_PRESSED}), std::nullopt);
}

TEST(ConsoleKeys, ShiftStateCarriesTheLocksScrollLockIncluded) {
  EXPECT_EQ(wincon::ShiftStateOf(0), 0);
  EXPECT_EQ(wincon::ShiftStateOf(SCROLLLOCK_ON), pc::kScrollLockBit);
  // One BIOS bit each: 0x02 for Shift, 0x04 for Ctrl and 0x08 for Alt make 0x0E.
  EXPECT_EQ(wincon::ShiftStateOf(SHIFT_PRESSED | RIGHT_CTRL_PRESSED | LEFT_ALT_PRESSED), 0x0E);
  // Scroll Lock 0x10, Num Lock 0x20 and Caps Lock 0x40 make 0x70.
  EXPECT_EQ(wincon::ShiftStateOf(NUMLOCK_ON | CAPSLOCK_ON | SCROLLLOCK_ON), 0x70);
}

}  // namespace
