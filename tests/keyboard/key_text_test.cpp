/*
 * Checks the text form of key sequences in both directions. KeyText turns bytes into text, and
 * ParseKeyText turns text back into bytes or gives a problem. The two are tested against each
 * other, so a change to how one of them treats a key has to be matched in the other.
 */
#include "reader/key_text.h"

#include <gtest/gtest.h>

namespace keyboard {
namespace {

// A zero byte takes the byte behind it as a scan code, so 0x00 0x48 is one key. Only a zero with
// nothing behind it is the null key, as in 0x0B 0x00.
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

namespace keyboard {
namespace {

TEST(ParseKeyTextTest, EveryShownSequenceReadsBack) {
  const KeySequence sequences[] = {
      {},
      {0x0B, 0x02},
      {0x11, 0x31},
      {0x00, 0x44},
      {0x0B, 0x00},
      {0x1B},
      {0x1C},
      {0x01},
      {0x1F},
      {0x7F},
      {0x00, 0x03},  // Ctrl@, a scan code whose name looks like a control key
      {0x00, 0xB1},  // Ctrl=
      {0x0B, 'B'},
      {' ', '~', 0x80, 0xFF},
      {'<', '<', '>'},  // a bracket before anything but a name is itself
      {'<', ' ', '>'},
      {0x00, 0x3B, 0x00, 0x8C, 0x00, 0x76},
  };
  for (const KeySequence& keys : sequences) {
    // The text in between is not spelled out; it only has to be unambiguous enough to give the
    // same bytes again.
    const ParsedKeyText parsed = ParseKeyText(KeyText(keys));
    EXPECT_EQ(parsed.problem, "") << KeyText(keys);
    EXPECT_EQ(parsed.keys, keys) << KeyText(keys);
  }
}

// The last two texts would yield bytes that are written differently. <Null><F1> gives 0x00 0x00
// 0x3B, which reads as scan code 0 and then a semicolon.
TEST(ParseKeyTextTest, TextsThatNameNoSequenceAreTold) {
  struct Case {
    std::string_view text;
    std::string_view problem;
  } cases[] = {
      {"<CtrlKK>", "<CtrlKK> is not a key name"},
      {"<F13>", "<F13> is not a key name"},
      {"<?>", "<?> is not a key name"},
      {"<ctrlk>", "<ctrlk> is not a key name"},
      {"<F1><F2><F3><F4>", "more than 6 key bytes"},
      {"abcdefg", "more than 6 key bytes"},
      {"<Null><F1>", "is not how any key sequence is written (that would be \"<?>;\")"},
      {"\x0B", "is not how any key sequence is written (that would be \"<CtrlK>\")"},
  };
  for (const Case& c : cases) {
    const ParsedKeyText parsed = ParseKeyText(c.text);
    EXPECT_EQ(parsed.problem, c.problem) << c.text;
    // With a problem no keys are handed out, not even the first six of abcdefg.
    EXPECT_TRUE(parsed.keys.empty()) << c.text;
  }
}

}  // namespace
}  // namespace keyboard
