/*
 * Checks the typing of a colour set's name on the 28-character line at row 21, column 26, and the
 * shift to the right that the finished name gets. Keys are queued on a headless backend, the entry
 * runs until Enter or Esc, and the checks read the screens recorded at the waits for a key as well
 * as the one left at the end. The shift is tested by itself first, because the entry test works
 * out its expected names with it.
 */
#include "installer/colours/colour_editor_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/headless/screen_dump.h"
#include "platform/pc/bios_keys.h"

namespace installer {
namespace {

using namespace pc::keys;

// The text may have at most 28 characters: the subtraction is unsigned, so a longer one would ask
// for a huge string and throw.
std::string Padded(const std::string& text) { return text + std::string(28 - text.size(), ' '); }

// In these rows the blanks put in front are a third of the trailing ones, rounded up: 25 give 9, 6
// give 2 and 1 gives 1. Full, blank and empty names come back unchanged.
TEST(ShiftNameRight, ATypedNameGainsAboutAThirdOfItsTrailingBlanksInFront) {
  struct Case {
    std::string text;
    std::string shifted;
  } cases[] = {
      {Padded("ABC"), std::string(9, ' ') + "ABC" + std::string(16, ' ')},
      {Padded(std::string(22, 'X')), "  " + std::string(22, 'X') + "    "},
      {std::string(28, 'N'), std::string(28, 'N')},
      {Padded("ABCDEFGHIJKLMNOPQRSTUVWXYZ0"), " ABCDEFGHIJKLMNOPQRSTUVWXYZ0"},
      {std::string(28, ' '), std::string(28, ' ')},
      {"", ""},
      // Only the probed characters count: a blank inside the name can stop it.
      {Padded("A B"), std::string(9, ' ') + "A B" + std::string(16, ' ')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShiftNameRight(c.text), c.shifted) << "'" << c.text << "'";
    EXPECT_EQ(ShiftNameRight(c.text).size(), c.text.size());
  }
}

struct EntryCase {
  const char* what;
  std::vector<pc::Key> keys;  // Enter follows
  std::string shown;          // the line just before Enter
};

// Keys typed as text, one key per character.
std::vector<pc::Key> T(const std::string& text, std::vector<pc::Key> then = {}) {
  std::vector<pc::Key> keys;
  for (char c : text) keys.push_back(CharKey(c));
  // These keys come after the whole text, so a case that types again after moving the cursor needs
  // Join.
  keys.insert(keys.end(), then.begin(), then.end());
  return keys;
}

std::vector<pc::Key> Join(std::vector<pc::Key> a, const std::vector<pc::Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(SetNameEntry, EditingKeysActOnTheTwentyEightCharacterLine) {
  // In many cases the last character typed shows where the cursor stood. With Ctrl T it goes from
  // offset 3 to 0, then 1, 2 and back to 1, so the dash lands behind the A. Thirty characters
  // typed in a row leave 0 in the 27th place, while 1, 2 and 3 replace each other in the 28th.
  const EntryCase cases[] = {
      {"letters in upper case", T("blue sky"), Padded("BLUE SKY")},
      {"insert at the cursor", Join(T("ABCD", {kLeft, kLeft}), T("X")), Padded("ABXCD")},
      {"Ins switches to overwrite", Join(T("ABCD", {kHome, kIns}), T("Z")), Padded("ZBCD")},
      {"Ctrl N switches too", Join(T("ABCD", {kHome, CtrlKey('N')}), T("Z")), Padded("ZBCD")},
      {"Backspace", T("ABCD", {kBackspace}), Padded("ABC")},
      {"Backspace at the start", T("AB", {kHome, kBackspace}), Padded("AB")},
      {"Shift Tab deletes under the cursor", T("ABCD", {kHome, kShiftTab}), Padded("BCD")},
      {"Ctrl Z deletes too", T("ABCD", {kHome, kRight, CtrlKey('Z')}), Padded("ACD")},
      {"Del is not taken", Join(T("ABCD", {kHome, kDel}), T("X")), Padded("XABCD")},
      {"End lands on the last character", Join(T("AB CD", {kHome, kEnd}), T("X")),
       Padded("AB CXD")},
      {"End on an empty line", Join({kEnd}, T("Q")), Padded("Q")},
      {"Ctrl T, Ctrl D and Ctrl S",
       Join(T("ABC", {CtrlKey('T'), CtrlKey('D'), CtrlKey('D'), CtrlKey('S')}), T("-")),
       Padded("A-BC")},
      {"Left stops at the start", Join(T("AB", {kLeft, kLeft, kLeft}), T("<")), Padded("<AB")},
      {"Right stops at the last column", Join(std::vector<pc::Key>(30, kRight), T("!")),
       std::string(27, ' ') + "!"},
      {"a full line loses what insert pushes out",
       Join(T("ABCDEFGHIJKLMNOPQRSTUVWXYZ01", {kHome}), T("@")), "@ABCDEFGHIJKLMNOPQRSTUVWXYZ0"},
      {"the last column is typed over and over", T("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"),
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ03"},
      {"keys outside the set are ignored", Join({kUp, kPgDn, F(1), {0xE9, 0}}, T("A")),
       Padded("A")},
  };
  for (const EntryCase& c : cases) {
    headless::HeadlessBackend backend;
    for (const pc::Key& k : c.keys) backend.Key(k);
    backend.Key(kEnter);
    pc::Pc pc(backend);
    std::string name = RunSetNameEntry(pc);
    EXPECT_EQ(backend.pending(), 0u) << c.what;
    // The last wait still has the line as typed; the shifted name appears only on the final
    // screen, in 1F.
    EXPECT_EQ(headless::Row(backend.last_wait(), 21, 26, 28), c.shown) << c.what;
    EXPECT_EQ(name, ShiftNameRight(c.shown)) << c.what;
    EXPECT_EQ(headless::Row(pc.screen, 21, 26, 28), name) << c.what;
    EXPECT_EQ(headless::Attributes(pc.screen, 21, 26, 1), "1F") << c.what;
    EXPECT_EQ(pc.screen.cursor_shape(), pc::CursorShape::kHidden) << c.what;
  }
}

TEST(SetNameEntry, TheCursorFollowsTheTextAndShowsTheMode) {
  headless::HeadlessBackend backend;
  backend.Type("AB").Key(kIns).Key(kEnd).Key(kEnter);
  pc::Pc pc(backend);
  RunSetNameEntry(pc);
  // Five keys make five waits, and waits[i] is the screen before key i is taken: 2 follows "AB", 3
  // follows Ins, 4 follows End.
  const auto& waits = backend.screens_at_waits();
  ASSERT_EQ(waits.size(), 5u);
  EXPECT_EQ(waits[0].cursor_col(), 26);
  EXPECT_EQ(waits[0].cursor_row(), 21);
  EXPECT_EQ(waits[0].cursor_shape(), pc::CursorShape::kInsert);
  EXPECT_EQ(headless::Attributes(waits[0], 21, 26, 2), "7F 7F");
  EXPECT_EQ(waits[2].cursor_col(), 28);
  EXPECT_EQ(waits[3].cursor_shape(), pc::CursorShape::kNormal);
  EXPECT_EQ(waits[4].cursor_col(), 27);  // End: on the B
}

TEST(SetNameEntry, EnterOnTheUntouchedLineGivesTwentyEightBlanksAndEscNothing) {
  headless::HeadlessBackend backend;
  backend.Key(kEnter);
  pc::Pc pc(backend);
  EXPECT_EQ(RunSetNameEntry(pc), std::string(28, ' '));

  headless::HeadlessBackend esc_backend;
  esc_backend.Type("SUNSET").Key(kEsc);
  pc::Pc esc_pc(esc_backend);
  // Put there before the entry starts, so that Esc has an earlier name to bring back.
  esc_pc.screen.Write(21, 26, "   Your current color set   ", 0x1F);
  EXPECT_EQ(RunSetNameEntry(esc_pc), "");
  // The line shows the name that stood there before.
  EXPECT_EQ(headless::Row(esc_pc.screen, 21, 26, 28), "   Your current color set   ");
  EXPECT_EQ(headless::Attributes(esc_pc.screen, 21, 26, 1), "1F");
}

}  // namespace
}  // namespace installer
