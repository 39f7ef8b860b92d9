/*
 * Feeds browser key events to TranslateKey and compares the results with PC keys, each a character
 * paired with a scan code. An event carries both the physical key's code and the text its layout
 * gives, and the cases pin down which of the two decides. An empty result means that the event
 * stands for no PC key.
 */
#include "platform/webcon/web_keys.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/pc/bios_keys.h"

namespace webcon {
namespace {

namespace k = pc::keys;

struct Case {
  const char* what;
  WebKeyEvent event;
  // nullopt is an expected outcome, not a case left open.
  std::optional<pc::Key> want;
};

// The flags come in the order shift, ctrl, alt, alt_graph, so Ctrl alone is written false, true.
WebKeyEvent Press(std::string_view code, std::string_view key, bool shift = false,
                  bool ctrl = false, bool alt = false, bool alt_graph = false) {
  return {code, key, shift, ctrl, alt, alt_graph};
}

TEST(WebKeys, PageEventsBecomeThePcKeys) {
  // Plain typing takes the character from the layout and the scan code from the physical key: é on
  // the Semicolon key gives 0x82, its code page 437 value, with scan code 0x27. With Ctrl or Alt
  // the physical key decides alone, so KeyQ typing "a" is still Ctrl+Q. On the keypad the text
  // tells a digit from an arrow. AltGr arrives with ctrl and alt set as well, and alt_graph is
  // what separates its "@" from Ctrl+Alt with a letter, which gives nothing.
  const Case cases[] = {
      {"a letter", Press("KeyA", "a"), pc::Key{'a', 0x1E}},
      {"a capital", Press("KeyA", "A", true), pc::Key{'A', 0x1E}},
      // A German keyboard types Z where the US one has Y: the scan code is
      // the physical key's, the character the layout's.
      {"a layout's own letter", Press("KeyY", "z"), pc::Key{'z', 0x15}},
      {"a shifted digit", Press("Digit1", "!", true), pc::Key{'!', 0x02}},
      {"a character outside ASCII", Press("Semicolon", "\xC3\xA9"), pc::Key{0x82, 0x27}},
      {"a character CP437 lacks", Press("KeyE", "\xE2\x82\xAC"), std::nullopt},
      {"Enter", Press("Enter", "Enter"), k::kEnter},
      {"the keypad's Enter", Press("NumpadEnter", "Enter"), k::kEnter},
      {"Ctrl+Enter", Press("Enter", "Enter", false, true), k::kCtrlEnter},
      {"Esc", Press("Escape", "Escape"), k::kEsc},
      {"Shift+Tab", Press("Tab", "Tab", true), k::kShiftTab},
      {"an arrow", Press("ArrowDown", "ArrowDown"), k::kDown},
      {"the keypad's arrow, Num Lock off", Press("Numpad8", "ArrowUp"), k::kUp},
      {"the keypad's digit, Num Lock on", Press("Numpad8", "8"), pc::Key{'8', 0x48}},
      {"the keypad's plus", Press("NumpadAdd", "+"), pc::Key{'+', 0x4E}},
      {"Ctrl+PgDn", Press("PageDown", "PageDown", false, true), k::kCtrlPgDn},
      {"F1", Press("F1", "F1"), k::F(1)},
      {"F11", Press("F11", "F11"), k::F(11)},
      {"Shift+F12", Press("F12", "F12", true), k::ShiftF(12)},
      {"Ctrl+F11", Press("F11", "F11", false, true), k::CtrlF(11)},
      {"Alt+F12", Press("F12", "F12", false, false, true), k::AltF(12)},
      {"Ctrl+letter", Press("KeyE", "e", false, true), k::CtrlKey('e')},
      {"Ctrl+letter on another layout", Press("KeyQ", "a", false, true), k::CtrlKey('q')},
      {"Ctrl+C, a key like any other", Press("KeyC", "c", false, true), pc::Key{3, 0x2E}},
      {"Alt+letter", Press("KeyX", "x", false, false, true), k::AltKey('x')},
      // macOS types a character with Option held; the PC key is still Alt+S.
      {"Alt+letter typing a character", Press("KeyS", "\xC3\x9F", false, false, true),
       k::AltKey('s')},
      {"Alt+digit", Press("Digit3", "3", false, false, true), k::AltKey('3')},
      {"AltGr types its character", Press("KeyQ", "@", false, true, true, true),
       pc::Key{'@', 0x10}},
      {"Space", Press("Space", " "), k::kSpace},
      {"a modifier alone", Press("ShiftLeft", "Shift", true), std::nullopt},
      {"a dead key", Press("BracketLeft", "Dead"), std::nullopt},
      {"Ctrl+Alt with a letter", Press("KeyS", "s", false, true, true), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TranslateKey(c.event), c.want) << c.what;
  }
}

TEST(WebKeys, ScrollLockIsTheLockKeyOnly) {
  EXPECT_TRUE(IsScrollLock("ScrollLock"));
  EXPECT_FALSE(IsScrollLock("KeyS"));
  // The lock key is recognised by its code through IsScrollLock and must not arrive as a typed key
  // too.
  EXPECT_EQ(TranslateKey(Press("ScrollLock", "ScrollLock")), std::nullopt);
}

}  // namespace
}  // namespace webcon
