/*
 * Feeds queued keys to the yes/no, choice and editor-key prompts and checks the answer, the text
 * put out and that no key is left waiting. Many cases rest on one property of the input: an
 * extended key arrives as two characters, 0 and then its scan code, and the second may be taken
 * for a typed character. The table tests build a new rig for each case, so neither keys nor screen
 * text carry over to the next.
 */
#include "keyboard/console_prompts.h"

#include <gtest/gtest.h>

#include <vector>

#include "keyboard_fixture.h"
#include "platform/headless/screen_dump.h"
#include "platform/pc/bios_keys.h"

namespace keyboard {
namespace {

namespace k = pc::keys;
using testing::Rig;

// These 50 characters and the 22 of the suffix with its echoed letter make 72, so the whole line
// fits on one 80-column row and can be compared as such.
constexpr std::string_view kQuestion = "Perform fast entry of fully reconfigured keyboard?";

// Keys that give no answer are dropped without echo. Up, for instance, delivers 0 and 0x48, the
// code of "H"; neither is an answer, so the Enter after it takes the default.
TEST(AskYesNoTest, KeysAnswerAsTheTableSays) {
  struct Case {
    const char* what;
    char default_letter;
    std::vector<pc::Key> keys;
    bool answer;
    std::string echo;
  } cases[] = {
      {"Enter takes default N", 'N', {k::kEnter}, false, "N"},
      {"Enter takes default Y", 'Y', {k::kEnter}, true, "Y"},
      {"lower-case y", 'N', {k::CharKey('y')}, true, "Y"},
      {"upper-case N", 'Y', {k::CharKey('N')}, false, "N"},
      {"Esc and digits are ignored",
       'N',
       {k::kEsc, k::CharKey('1'), k::CharKey('x'), k::CharKey('y')},
       true,
       "Y"},
      {"an extended key is its 0 and its scan code", 'N', {k::kUp, k::kEnter}, false, "N"},
      // Shift+F6 has the scan code of "Y": its second half reads as a "Y".
      {"scan code read as a letter", 'N', {k::ShiftF(6)}, true, "Y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    for (pc::Key key : c.keys) rig.backend.Key(key);
    // A start on row 3 makes the end of the line visible as a move to row 4, column 1.
    rig.pc.screen.SetCursor(3, 1);
    EXPECT_EQ(AskYesNo(rig.layer, kQuestion, c.default_letter), c.answer);
    EXPECT_EQ(headless::TrimmedRow(rig.pc.screen, 3),
              std::string(kQuestion) + " (Y/N/<Enter> for " + c.default_letter + ") " + c.echo);
    EXPECT_EQ(rig.pc.screen.cursor_row(), 4);  // the line was ended
    EXPECT_EQ(rig.pc.screen.cursor_col(), 1);
    EXPECT_EQ(rig.backend.pending(), 0u);
  }
}

TEST(AskYesNoTest, TheQuestionIsCutTo80) {
  Rig rig(pc::kModeColour80, /*taken_over=*/false);
  rig.backend.Key(k::kEnter);
  AskYesNo(rig.layer, std::string(85, 'q'), 'N');
  // The cut applies to the question alone: 80 of its 85 characters remain and the 22 of suffix and
  // echo follow in full. With the screen not taken over, the text is read from the plain output,
  // line end included.
  EXPECT_EQ(rig.backend.plain_output(), std::string(80, 'q') + " (Y/N/<Enter> for N) N\r\n");
}

TEST(AskChoiceTest, WaitsForOneOfTheLettersWithoutEcho) {
  struct Case {
    const char* what;
    std::vector<pc::Key> keys;
    char answer;
  } cases[] = {
      {"lower-case w", {k::CharKey('x'), k::kEnter, k::CharKey('w')}, 'W'},
      {"Q", {k::CharKey('Q')}, 'Q'},
      // PgDn is 0 then scan code 0x51, the code of "Q".
      {"PgDn reads as Q", {k::kPgDn}, 'Q'},
      {"Shift+F4 reads as W", {k::ShiftF(4)}, 'W'},
  };
  // There is no default here, so Enter is passed over like any other wrong key. The output stays
  // the bare prompt, without the letter or a line end.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig(pc::kModeColour80, /*taken_over=*/false);
    for (pc::Key key : c.keys) rig.backend.Key(key);
    EXPECT_EQ(AskChoice(rig.layer, "W or Q: ", "WQ"), c.answer);
    EXPECT_EQ(rig.backend.plain_output(), "W or Q: ");
    EXPECT_EQ(rig.backend.pending(), 0u);
  }
}

// Cursor keys and control keys share one set of codes: Up and Ctrl+E both give 5, End and Ctrl+B
// both give 2. Scan codes fall into the same set, so Alt+E gives 18 just as PgUp does, and a
// caller can't tell such keys apart.
TEST(ReadEditorKeyTest, KeysGiveTheEditorsCodes) {
  struct Case {
    const char* what;
    std::vector<pc::Key> keys;  // all but the last are skipped
    std::uint8_t code;
  } cases[] = {
      {"Up", {k::kUp}, 5},
      {"Ctrl+E", {k::CtrlKey('E')}, 5},
      {"Down", {k::kDown}, 24},
      {"Left", {k::kLeft}, 19},
      {"Right", {k::kRight}, 4},
      {"Home", {k::kHome}, 20},
      {"End", {k::kEnd}, 2},
      {"PgUp", {k::kPgUp}, 18},
      {"PgDn", {k::kPgDn}, 3},
      {"Enter", {k::kEnter}, 13},
      {"Esc", {k::kEsc}, 27},
      {"Backspace", {k::kBackspace}, 8},
      {"Ctrl+W", {k::CtrlKey('W')}, 23},
      {"Ctrl+Z", {k::CtrlKey('Z')}, 26},
      {"Ctrl+A", {k::CtrlKey('A')}, 1},
      {"Ctrl+F", {k::CtrlKey('F')}, 6},
      {"c is upper-cased", {k::CharKey('c')}, 'C'},
      {"r is upper-cased", {k::CharKey('r')}, 'R'},
      {"x is swallowed", {k::CharKey('x'), k::CharKey('q'), k::F(1), k::CtrlKey('E')}, 5},
      {"Ins is its scan code R", {k::kIns}, 'R'},
      {"F9 is its scan code C", {k::F(9)}, 'C'},
      {"Alt+] is its scan code 27", {k::AltKey(']')}, 27},
      {"Alt+E is its scan code 18", {k::AltKey('E')}, 18},
      {"Alt+T is its scan code 20", {k::AltKey('T')}, 20},
      {"Ctrl+B", {k::CtrlKey('B')}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    for (pc::Key key : c.keys) rig.backend.Key(key);
    EXPECT_EQ(ReadEditorKey(rig.layer), c.code);
    EXPECT_EQ(rig.backend.pending(), 0u);
  }
}

TEST(ReadEditorKeyTest, AScanCodeLeftByAOneCharacterReadComesNext) {
  // A wait for any key reads one character; the Ins key's scan code is left
  // for the editor, which takes it as "R".
  Rig rig;
  rig.backend.Key(k::kIns);
  // This takes the leading 0 of Ins and leaves 0x52, the code of "R", for the next read.
  EXPECT_EQ(rig.pc.keyboard.ReadChar(), 0);
  EXPECT_EQ(ReadEditorKey(rig.layer), 'R');
}

}  // namespace
}  // namespace keyboard
