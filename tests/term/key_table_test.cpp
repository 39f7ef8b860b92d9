/*
 * Checks the tables that turn curses key names and typed characters into BIOS keys, pairs of a
 * character and a scan code. Named keys go through one parameterised test, which parses the name
 * under a function-key layout and converts the result with BiosKey; the suites after it supply the
 * rows. Two further tests cover the numbered function keys and the names that must give no key.
 * Characters take a path of their own, through CharKey and AltCharKey, with both answers for a
 * character kept in one row.
 */
#include "platform/termcore/key_table.h"

#include <gtest/gtest.h>

#include "platform/pc/bios_keys.h"

namespace term {
namespace {

using pc::Key;
namespace keys = pc::keys;

struct NameCase {
  const char* name;
  FKeyLayout layout;
  Key expected;
};

class KeyNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(KeyNameTest, GivesTheBiosKey) {
  const NameCase& c = GetParam();
  std::optional<NamedKey> key = ParseKeyName(c.name, c.layout);
  // This check has to be fatal: a name without a PC key gives an empty optional, and the next line
  // dereferences it.
  ASSERT_TRUE(key.has_value()) << c.name;
  EXPECT_EQ(BiosKey(*key), c.expected) << c.name;
}

// The layout decides what a number means: KEY_F(13) is Shift+F1 under kXterm but Shift+F3 under
// kLinuxConsole, so each row names the layout it was written for.
constexpr FKeyLayout kX = FKeyLayout::kXterm;
constexpr FKeyLayout kL = FKeyLayout::kLinuxConsole;

// Several names may lead to one BIOS key: KEY_HOME and KEY_FIND both give Home, KEY_NPAGE and
// KEY_C3 both give PgDn. The keypad centre, KEY_B2, is written as a bare pair, where character 0
// means that the scan code alone identifies the key.
INSTANTIATE_TEST_SUITE_P(
    CursorBlock, KeyNameTest,
    testing::Values(NameCase{"KEY_UP", kX, keys::kUp}, NameCase{"KEY_HOME", kX, keys::kHome},
                    NameCase{"KEY_NPAGE", kX, keys::kPgDn}, NameCase{"KEY_DC", kX, keys::kDel},
                    NameCase{"KEY_IC", kX, keys::kIns}, NameCase{"KEY_FIND", kX, keys::kHome},
                    NameCase{"KEY_SELECT", kX, keys::kEnd}, NameCase{"KEY_B2", kX, {0, 0x4C}},
                    NameCase{"KEY_C3", kX, keys::kPgDn},
                    // Shift leaves the cursor keys as they are.
                    NameCase{"KEY_SLEFT", kX, keys::kLeft}, NameCase{"KEY_SR", kX, keys::kUp},
                    NameCase{"kUP", kX, keys::kUp}, NameCase{"KEY_SDC", kX, keys::kDel}));

// The closing digit is xterm's modifier number: 1 plus 1 for Shift, 2 for Alt and 4 for Ctrl. So 5
// is Ctrl and 3 is Alt. For kLFT6 it is 1+1+4, Shift with Ctrl, which gives Ctrl+Left; for kLFT4
// it is 1+1+2, Shift with Alt, which gives the same 0x9B as kLFT3. Shift alone, as in kHOM2, falls
// back to the plain key.
INSTANTIATE_TEST_SUITE_P(
    ExtendedNames, KeyNameTest,
    testing::Values(NameCase{"kLFT5", kX, keys::kCtrlLeft}, NameCase{"kRIT5", kX, keys::kCtrlRight},
                    NameCase{"kUP5", kX, keys::kCtrlUp}, NameCase{"kDN5", kX, keys::kCtrlDown},
                    NameCase{"kHOM5", kX, keys::kCtrlHome}, NameCase{"kEND5", kX, keys::kCtrlEnd},
                    NameCase{"kNXT5", kX, keys::kCtrlPgDn}, NameCase{"kPRV5", kX, keys::kCtrlPgUp},
                    NameCase{"kIC5", kX, {0, 0x92}}, NameCase{"kDC5", kX, {0, 0x93}},
                    NameCase{"kLFT3", kX, {0, 0x9B}}, NameCase{"kUP3", kX, {0, 0x98}},
                    NameCase{"kNXT3", kX, {0, 0xA1}}, NameCase{"kDC3", kX, {0, 0xA3}},
                    // Two modifiers: Ctrl wins over Alt, Alt over Shift.
                    NameCase{"kLFT6", kX, keys::kCtrlLeft}, NameCase{"kLFT7", kX, keys::kCtrlLeft},
                    NameCase{"kLFT4", kX, {0, 0x9B}}, NameCase{"kHOM2", kX, keys::kHome}));

INSTANTIATE_TEST_SUITE_P(Specials, KeyNameTest,
                         testing::Values(NameCase{"KEY_BTAB", kX, keys::kShiftTab},
                                         NameCase{"kcbt2", kL, keys::kShiftTab},
                                         NameCase{"KEY_BACKSPACE", kX, keys::kBackspace},
                                         NameCase{"KEY_ENTER", kX, keys::kEnter},
                                         // The Linux console: Shift+F3..F10 arrive as F13..F20.
                                         NameCase{"KEY_F(11)", kL, keys::F(11)},
                                         NameCase{"KEY_F(13)", kL, keys::ShiftF(3)},
                                         NameCase{"KEY_F(20)", kL, keys::ShiftF(10)}));

TEST(KeyName, XtermFunctionKeysComeInBlocksOfTwelve) {
  // F1-F12 plain, F13-F24 Shift, F25-F36 Ctrl, F37-F48 Ctrl+Shift (as Ctrl),
  // F49-F60 Alt, F61-F63 Alt+Shift (as Alt).
  for (int n = 1; n <= 12; ++n) {
    SCOPED_TRACE(n);
    auto bios = [](int f) {
      return BiosKey(*ParseKeyName("KEY_F(" + std::to_string(f) + ")", kX));
    };
    EXPECT_EQ(bios(n), keys::F(n));
    EXPECT_EQ(bios(n + 12), keys::ShiftF(n));
    EXPECT_EQ(bios(n + 24), keys::CtrlF(n));
    // Two blocks share the Ctrl codes: for n = 3 both KEY_F(27) and KEY_F(39) must give Ctrl+F3.
    EXPECT_EQ(bios(n + 36), keys::CtrlF(n));
    EXPECT_EQ(bios(n + 48), keys::AltF(n));
    // The last block stops at 63, so just n = 1 to 3 reach it; n = 4 would ask for KEY_F(64),
    // which lies outside the blocks listed above.
    if (n <= 3) {
      EXPECT_EQ(bios(n + 60), keys::AltF(n));
    }
  }
}

// The names fail for different reasons: curses names with no PC key, modifier digits 1 and 9
// outside those used above, function key numbers out of range, and broken spellings with no
// number, no closing bracket or text behind it. A parser that stopped at the bracket would wrongly
// accept "KEY_F(12)x".
TEST(KeyName, NamesWithoutAPcKeyGiveNothing) {
  for (const char* name : {"KEY_HELP", "KEY_MOUSE", "kLFT9", "kLFT1", "KEY_F(0)", "KEY_F(73)",
                           "KEY_F(x)", "KEY_F(3", "KEY_F(12)x", "", "kFOO5"}) {
    EXPECT_FALSE(ParseKeyName(name, kX).has_value()) << name;
  }
  // The console's Shift block ends at 20. The same name is valid under kXterm, where 21 is 12 + 9,
  // Shift+F9.
  EXPECT_FALSE(ParseKeyName("KEY_F(21)", kL).has_value());
}

// An empty optional means that no key results. That is not the same as a Key whose ch is 0, which
// is a real key known by its scan code.
struct CharCase {
  char32_t ch;
  std::optional<Key> plain;
  std::optional<Key> alt;
};

// With Alt the character becomes 0. Letters and most punctuation keep their scan code, so 'a' goes
// from 0x1E to 0x1E, while the digit row moves up by 0x76: '1' goes from 0x02 to 0x78 and '=' from
// 0x0D to 0x83.
TEST(CharKeys, PlainAndWithAlt) {
  const CharCase cases[] = {
      {'a', Key{'a', 0x1E}, Key{0, 0x1E}},
      {'X', Key{'X', 0x2D}, Key{0, 0x2D}},  // Alt+Shift+X is Alt+X
      {'q', Key{'q', 0x10}, Key{0, 0x10}},
      {'1', Key{'1', 0x02}, Key{0, 0x78}},
      {'9', Key{'9', 0x0A}, Key{0, 0x80}},
      {'0', Key{'0', 0x0B}, Key{0, 0x81}},
      {'-', Key{'-', 0x0C}, Key{0, 0x82}},
      {'=', Key{'=', 0x0D}, Key{0, 0x83}},
      {'[', Key{'[', 0x1A}, Key{0, 0x1A}},
      {';', Key{';', 0x27}, Key{0, 0x27}},
      {'`', Key{'`', 0x29}, Key{0, 0x29}},
      {'\\', Key{'\\', 0x2B}, Key{0, 0x2B}},
      {'/', Key{'/', 0x35}, Key{0, 0x35}},
      {' ', Key{' ', 0x39}, std::nullopt},
      {'!', Key{'!', 0x02}, std::nullopt},
      // Control characters: Ctrl+letter, and the ones with keys of their own.
      {3, Key{3, 0x2E}, std::nullopt},
      {1, Key{1, 0x1E}, std::nullopt},
      {0x13, Key{0x13, 0x1F}, std::nullopt},
      {0, Key{0, 0x03}, std::nullopt},
      {0x1C, Key{0x1C, 0x2B}, std::nullopt},
      {0x1D, Key{0x1D, 0x1B}, std::nullopt},
      {0x1F, Key{0x1F, 0x0C}, std::nullopt},
      {8, keys::kBackspace, Key{0, 0x0E}},
      {0x7F, keys::kBackspace, Key{0, 0x0E}},
      {9, keys::kTab, Key{0, 0xA5}},
      {13, keys::kEnter, Key{0, 0x1C}},
      {10, keys::kCtrlEnter, keys::kCtrlEnter},
      {27, keys::kEsc, Key{0, 0x01}},
      // Beyond ASCII: the CP437 character without a scan code.
      {U'é', Key{0x82, 0}, std::nullopt},
      {U'░', Key{0xB0, 0}, std::nullopt},
      {U'€', std::nullopt, std::nullopt},
      {U'☺', std::nullopt, std::nullopt},  // a control byte's glyph is not typed
  };
  for (const CharCase& c : cases) {
    // Traced as a number, because many rows hold control characters that would not show in a
    // failure message.
    SCOPED_TRACE(static_cast<unsigned>(c.ch));
    EXPECT_EQ(CharKey(c.ch), c.plain);
    EXPECT_EQ(AltCharKey(c.ch), c.alt);
  }
}

}  // namespace
}  // namespace term
