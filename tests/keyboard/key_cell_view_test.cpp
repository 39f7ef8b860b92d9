/*
 * Checks how a key cell is painted and coloured. The drawing cases fill row 7 with # first, draw
 * one cell over it and read the row back, so text that is too long, too short or missing shows up
 * as wrong characters or damaged neighbours. The colour cases need no screen, since they only ask
 * which attribute a cell gets.
 */
#include "keyboard/key_cell_view.h"

#include <gtest/gtest.h>

#include "keyboard_fixture.h"
#include "platform/headless/screen_dump.h"

namespace keyboard {
namespace {

using testing::Rig;

TEST(DrawCellTest, TextIsCutOrFilledToTheCellAndTheCursorFollowsIt) {
  // Ctrl+Backspace six times: 54 characters of key text.
  const KeySequence long_keys{0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F};
  struct Case {
    const char* what;
    KeySequence keys;
    std::uint8_t first, last;
    std::string shown;
    // One column past the text that was drawn: <F1> in a cell starting at 31 leaves the cursor at
    // 35, while text cut at column 52 leaves it at 53.
    int cursor_col;
  } cases[] = {
      {"short primary", {0x00, 0x3B}, 31, 52, "<F1>" + std::string(18, ' '), 35},
      {"empty secondary", {}, 57, 79, std::string(23, ' '), 57},
      {"long primary", long_keys, 31, 52, "<CtrlBks><CtrlBks><Ctr", 53},
      {"long secondary", long_keys, 57, 79, "<CtrlBks><CtrlBks><Ctrl", 80},
      {"fast entry field", long_keys, 45, 65, "<CtrlBks><CtrlBks><Ct", 66},
      {"exactly the width", {0x7F, 0x7F, 'x', 'y', 'z', '!'}, 31, 52, "<CtrlBks><CtrlBks>xyz!", 53},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    rig.layer.FastWrite(std::string(80, '#'), 7, 1, 0x07);
    KeyCell cell{false, false, c.keys, c.first, c.last};
    DrawCell(rig.layer, cell, 7, 0x2E);
    const int width = c.last - c.first + 1;
    EXPECT_EQ(headless::Row(rig.pc.screen, 7, c.first, width), c.shown);
    EXPECT_EQ(headless::Row(rig.pc.screen, 7, c.first - 1, 1), "#");  // left neighbour kept
    // A cell ending in column 80 would have no right neighbour to read.
    if (c.last < 80) {
      EXPECT_EQ(headless::Row(rig.pc.screen, 7, c.last + 1, 1), "#");
    }
    EXPECT_EQ(rig.pc.screen.At(7, c.last).attr, 0x2E);
    EXPECT_EQ(rig.pc.screen.cursor_row(), 7);
    EXPECT_EQ(rig.pc.screen.cursor_col(), c.cursor_col);
  }
}

TEST(DrawCellTest, MarksChooseTheAttribute) {
  const AttributeSet& a = kColourAttributes;
  EXPECT_EQ(CellAttribute(a, KeyCell{false, false, {}, 31, 52}), a.normal);
  EXPECT_EQ(CellAttribute(a, KeyCell{true, false, {}, 31, 52}), a.changed);
  EXPECT_EQ(CellAttribute(a, KeyCell{false, true, {}, 31, 52}), a.conflict);
  // A conflict wins over a change when both marks are set.
  EXPECT_EQ(CellAttribute(a, KeyCell{true, true, {}, 31, 52}), a.conflict);
}

}  // namespace
}  // namespace keyboard
