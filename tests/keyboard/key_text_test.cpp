#include "keyboard/key_text.h"

#include <gtest/gtest.h>

namespace keyboard {
namespace {

TEST(KeyTextTest, SequencesReadAsKeyText) {
  struct Case {
    KeySequence keys;
    std::string text;
  } cases[] = {
      {{}, ""},
      {{0x0B, 0x02}, "<CtrlK><CtrlB>"},
      {{0x11, 0x31}, "<CtrlQ>1"},
      {{0x00, 0x44}, "<F10>"},
      {{0x00, 0x3F}, "<F5>"},
      {{0x00, 0x45}, "<?>"},
      {{0x00}, "<Null>"},
      {{0x0B, 0x00}, "<CtrlK><Null>"},
      {{0x00, 0x00}, "<?>"},  // a key with scan code 0, not two nulls
      {{0x1B}, "<Esc>"},
      {{0x0A}, "<CtrlJ>"},
      {{0x0D}, "<CtrlM>"},
      {{0x1C}, "<Ctrl\\>"},
      {{0x01}, "<CtrlA>"},
      {{0x1F}, "<Ctrl_>"},
      {{0x7F}, "<CtrlBks>"},
      {{0x00, 0x48}, "<Up>"},  // the scan code, not the letter "H"
      {{0x0B, 'B'}, "<CtrlK>B"},
      {{' ', '~', 0x80, 0xFF}, " ~\x80\xFF"},
      {{0x00, 0x3B, 0x00, 0x8C, 0x00, 0x76}, "<F1><AltF12><CtrlPgDn>"},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyText(c.keys), c.text) << c.text;
}

TEST(KeyTextTest, TheLongestTextsStayWhole) {
  // Six one-byte keys give the longest texts, well within 80 characters.
  KeySequence keys{0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F};
  EXPECT_EQ(KeyText(keys), "<CtrlBks><CtrlBks><CtrlBks><CtrlBks><CtrlBks><CtrlBks>");
}

}  // namespace
}  // namespace keyboard
