/*
 * Drives the key editor from a scripted keyboard and checks the table and the screens it leaves. A
 * test queues its keys on the headless backend, runs RunKeyEditor until the script makes it
 * return, then looks at a screen saved while a key was awaited. The list has 238 display
 * positions, shown 22 at a time on rows 4 to 25, and the current cell is the primary or secondary
 * one of the current position. Enter starts a capture in that cell, and keys then go into the
 * capture until Enter or Esc ends it.
 */
#include "keyboard/key_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keyboard_fixture.h"
#include "platform/headless/screen_dump.h"
#include "platform/pc/bios_keys.h"
#include "reader/display_order.h"
#include "reader/line_text.h"

namespace keyboard {
namespace {

namespace k = pc::keys;
using testing::Rig;

// The name shown at the start of a list row.
std::string NameOnRow(const pc::Screen& screen, int row) {
  return headless::Row(screen, row, 1, 26);
}
// Repeats whole strings rather than chars, because a rule character such as ─ takes several bytes
// in UTF-8.
std::string Times(std::string_view piece, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += piece;
  return s;
}
// What the name column must show at a display position: a rule on a separator, otherwise the
// command name cut to 26 and padded to 26, so a short name also proves the rest of the field
// blank.
std::string NameAt(int position) {
  if (CodeAtPosition(position) == kSeparatorRow) return Times("─", 26);
  return PadRight(CommandName(CodeAtPosition(position)).substr(0, 26), 26);
}

class KeyEditorTest : public ::testing::Test {
 protected:
  // Command 0 starts with both cells filled and command 1 with a primary only. restore_ is copied
  // last, so whatever a test sets in table_ afterwards is a difference from it.
  void SetUp() override {
    InitialiseTable(table_);
    table_[0].primary.sequence = {0x13};
    table_[0].secondary.sequence = {0x00, 0x4B};
    table_[1].primary.sequence = {0x04};
    restore_ = table_;
  }
  void Run(const std::vector<pc::Key>& keys) {
    for (const pc::Key& key : keys) rig_.backend.Key(key);
    RunKeyEditor(rig_.layer, table_, restore_);
    // A key left over would mean the editor returned before the end of the script.
    EXPECT_EQ(rig_.backend.pending(), 0u);
  }
  // The screen when the last key of the script was read.
  const pc::Screen& Last() const { return rig_.backend.last_wait(); }

  Rig rig_;
  CommandTable table_;
  CommandTable restore_;
};

struct MoveCase {
  const char* what;
  std::vector<pc::Key> keys;  // Esc follows
  int position;               // the current display position afterwards
  int top;                    // the position shown on row 4
  bool secondary;
};

// Appends n copies of key to before, so nested calls read from the inside out.
std::vector<pc::Key> Repeat(pc::Key key, int n, std::vector<pc::Key> before = {}) {
  before.insert(before.end(), static_cast<std::size_t>(n), key);
  return before;
}

TEST_F(KeyEditorTest, MovesThroughTheDisplayOrder) {
  // Ten pages of 21 lead from 1 to 211 and nineteen steps on to 230. The window then ends on the
  // current row, so its top is 230 - 21 = 209. One more page would reach 251 and is held at 238.
  std::vector<pc::Key> to_230 = Repeat(k::kDown, 19, Repeat(k::kPgDn, 10));
  std::vector<pc::Key> from_230 = to_230;
  from_230.push_back(k::kPgDn);
  // End from elsewhere goes to the secondary column and Home back to the primary, while End
  // pressed at 238 leaves the column alone. The Ctrl keys mixed into the cases must act like arrow
  // or page keys, for example Ctrl+C as PgDn from 22 to 43.
  const MoveCase cases[] = {
      {"start", {}, 1, 1, false},
      {"Up at position 1", {k::kUp}, 1, 1, false},
      {"Down then Ctrl+W", {k::kDown, k::CtrlKey('W')}, 1, 1, false},
      {"Down past row 25 scrolls", Repeat(k::CtrlKey('Z'), 22), 23, 2, false},
      {"Up past row 4 scrolls back", Repeat(k::kUp, 1, Repeat(k::kDown, 22)), 22, 2, false},
      {"Right and Left", {k::kRight, k::CtrlKey('S'), k::CtrlKey('D')}, 1, 1, true},
      {"PgDn from 1", {k::kPgDn}, 22, 1, false},
      {"PgDn twice", {k::kPgDn, k::CtrlKey('C')}, 43, 22, false},
      {"to position 230", to_230, 230, 209, false},
      {"PgDn from 230 lands on 238", from_230, 238, 217, false},
      {"End", {k::kEnd}, 238, 217, true},
      {"Down at 238", {k::kEnd, k::kDown, k::CtrlKey('X')}, 238, 217, true},
      {"End at 238 keeps the column", {k::kEnd, k::kLeft, k::CtrlKey('B')}, 238, 217, false},
      {"PgUp from 238", {k::kEnd, k::kPgUp}, 217, 217, true},
      {"PgUp past the top", {k::kEnd, k::kPgUp, k::kPgUp}, 196, 196, true},
      {"Home", {k::kEnd, k::kHome}, 1, 1, false},
      {"Alt+E pages up", {k::kPgDn, k::kPgDn, k::AltKey('E')}, 22, 22, false},
      {"Alt+T goes to the top", {k::kPgDn, k::kPgDn, k::AltKey('T')}, 1, 1, false},
      {"keys the editor does not use",
       {k::F(9), k::CharKey('c'), k::CtrlKey('A'), k::CtrlKey('F'), k::kBackspace, k::CharKey('x')},
       1,
       1,
       false},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    CommandTable table = table_;
    for (const pc::Key& key : c.keys) rig.backend.Key(key);
    rig.backend.Key(k::kEsc);
    RunKeyEditor(rig.layer, table, restore_);
    const pc::Screen& screen = rig.backend.last_wait();
    // Row 4 shows position top, so position 23 with top 2 stands on row 25.
    const int row = 4 + c.position - c.top;
    EXPECT_EQ(screen.cursor_row(), row);
    EXPECT_EQ(screen.cursor_col(), c.secondary ? 57 : 31);
    EXPECT_EQ(NameOnRow(screen, 4), NameAt(c.top));
    EXPECT_EQ(NameOnRow(screen, row), NameAt(c.position));
    EXPECT_EQ(NameOnRow(screen, 25), NameAt(c.top + 21));
    // Moving about, and the unused keys, must leave the table as it was.
    EXPECT_EQ(table, table_);
  }
}

TEST_F(KeyEditorTest, DrawsTheKeyLineTheRuleAndTheRows) {
  // Command 1 is shown on row 5 and gets a different mark in either cell. The changed colour is
  // read at the first column of its primary cell, 31, and the conflict colour at the last column
  // of its secondary cell, 79.
  table_[1].primary.changed = true;
  table_[1].secondary.conflict = true;
  Run({k::kEsc});
  const pc::Screen& screen = Last();
  EXPECT_EQ(headless::TrimmedRow(screen, 2),
            "       ↑-↓-scroll  PgUp-PgDn-page  ◄┘-modify  R-restore defaults  ESC-exit");
  EXPECT_EQ(headless::Row(screen, 3), Times("═", 80));
  EXPECT_EQ(headless::Row(screen, 4),
            "Character left             P: <CtrlS>                S: <Lft>                   ");
  EXPECT_EQ(headless::Row(screen, 20), Times("─", 80));  // position 17
  const AttributeSet& a = kColourAttributes;
  EXPECT_EQ(screen.At(4, 1).attr, a.frame);
  EXPECT_EQ(screen.At(4, 28).attr, a.frame);
  EXPECT_EQ(screen.At(4, 31).attr, a.normal);
  EXPECT_EQ(screen.At(5, 31).attr, a.changed);
  EXPECT_EQ(screen.At(5, 79).attr, a.conflict);
  EXPECT_EQ(screen.At(20, 1).attr, a.frame);
}

TEST_F(KeyEditorTest, EnterCapturesIntoTheCurrentCell) {
  // A new secondary for "Character right"; the capture ends with Enter.
  Run({k::kDown, k::kRight, k::kEnter, k::CtrlKey('Q'), k::CharKey('4'), k::kEnter, k::kEsc});
  // The Enter that closes the capture is not stored, so two keys give two bytes: Ctrl+Q is 0x11
  // and 4 is itself.
  EXPECT_EQ(table_[1].secondary.sequence, (KeySequence{0x11, '4'}));
  EXPECT_TRUE(table_[1].secondary.changed);
  EXPECT_FALSE(table_[1].primary.changed);
  const pc::Screen& screen = Last();
  EXPECT_EQ(headless::Row(screen, 5, 57, 9), "<CtrlQ>4 ");
  EXPECT_EQ(screen.At(5, 57).attr, kColourAttributes.changed);
  EXPECT_EQ(headless::TrimmedRow(screen, 2),
            "       ↑-↓-scroll  PgUp-PgDn-page  ◄┘-modify  R-restore defaults  ESC-exit");
}

TEST_F(KeyEditorTest, CaptureShowsItsOwnKeyLineAndEscOnlyEndsTheCapture) {
  // The capture goes on from the keys already in the cell, so Ctrl+A is added behind 0x13. An
  // altered cell loses its conflict mark and gains the changed one.
  table_[0].primary.conflict = true;
  Run({k::kEnter, k::CtrlKey('A'), k::kEsc, k::kEsc});
  // The first Esc ended the capture, keeping the key typed before it.
  EXPECT_EQ(table_[0].primary.sequence, (KeySequence{0x13, 0x01}));
  EXPECT_TRUE(table_[0].primary.changed);
  EXPECT_FALSE(table_[0].primary.conflict);
  const std::vector<pc::Screen>& waits = rig_.backend.screens_at_waits();
  // Index 1 is the second key read. The first read took the Enter that started the capture, so
  // this screen was up while the capture waited for Ctrl+A.
  ASSERT_GE(waits.size(), 2u);
  EXPECT_EQ(headless::TrimmedRow(waits[1], 2),
            "     ←-backspace  C-clear  R-restore  ◄┘-accept edit  <Scroll Lock> literal");
  EXPECT_EQ(waits[1].At(2, 10).attr, kColourAttributes.editing);
}

TEST_F(KeyEditorTest, CapturingAgainUnalteredKeepsTheMarks) {
  struct Case {
    const char* what;
    bool conflict;
    std::uint8_t attr;
  };
  const Case cases[] = {{"marked as a conflict", true, kColourAttributes.conflict},
                        {"changed only", false, kColourAttributes.changed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    CommandTable table = table_;
    table[0].primary.changed = true;
    table[0].primary.conflict = c.conflict;
    // The second Enter accepts the sequence exactly as it was, so both marks must stay as set. The
    // colour follows from them, with conflict shown over changed.
    rig.backend.Key(k::kEnter).Key(k::kEnter).Key(k::kEsc);
    RunKeyEditor(rig.layer, table, restore_);
    EXPECT_TRUE(table[0].primary.changed);
    EXPECT_EQ(table[0].primary.conflict, c.conflict);
    EXPECT_EQ(rig.backend.last_wait().At(4, 31).attr, c.attr);
  }
}

TEST_F(KeyEditorTest, EnterOnASeparatorDoesNothing) {
  // Position 17 is the rule after the first group; the Esc after the Enter
  // leaves the editor, so no capture was started.
  Run(Repeat(k::kEsc, 1, Repeat(k::kEnter, 1, Repeat(k::kDown, 16))));
  EXPECT_EQ(table_, restore_);
  EXPECT_EQ(headless::TrimmedRow(Last(), 2),
            "       ↑-↓-scroll  PgUp-PgDn-page  ◄┘-modify  R-restore defaults  ESC-exit");
}

TEST_F(KeyEditorTest, RestoreBringsBackTheWholeTableAndClearsTheMarks) {
  struct Case {
    const char* what;
    pc::Key restore;
  };
  const Case cases[] = {{"R", k::CharKey('R')}, {"r", k::CharKey('r')}, {"Ins", k::kIns}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    CommandTable table = table_;
    // This command is one the script never visits, so the restore must reach beyond the edited
    // cells.
    table[5].primary.conflict = true;
    rig.backend.Key(k::kEnter).Key(k::CharKey('C')).Key(k::kEnter);  // empties 0's primary
    // Adds Ctrl+Y to command 1's primary, which makes it 0x04 0x19. The closing Enter matters,
    // because only then does the next key reach the list instead of the capture.
    rig.backend.Key(k::kDown).Key(k::kEnter).Key(k::CtrlKey('Y')).Key(k::kEnter);
    rig.backend.Key(c.restore).Key(k::kEsc);
    RunKeyEditor(rig.layer, table, restore_);
    EXPECT_EQ(table, restore_);
    const pc::Screen& screen = rig.backend.last_wait();
    EXPECT_EQ(headless::Row(screen, 4, 31, 8), "<CtrlS> ");
    EXPECT_EQ(headless::Row(screen, 5, 31, 8), "<CtrlD> ");
    EXPECT_EQ(screen.At(5, 31).attr, kColourAttributes.normal);
    EXPECT_EQ(screen.cursor_row(), 5);  // the position stays
  }
}

TEST_F(KeyEditorTest, AltRightBracketLeavesLikeEsc) {
  // The pair is character 0 with scan code 27. That number is also the character code of Esc, but
  // here it stands in the scan code.
  Run({k::kDown, pc::Key{0, 0x1B}});
  EXPECT_EQ(table_, restore_);
}

}  // namespace
}  // namespace keyboard
