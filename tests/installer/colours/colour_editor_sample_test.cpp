/*
 * Checks the colour editor's opening screen, a sample of the reader's display above a panel of key
 * hints, and the state it leaves behind. One test fills the colour tables with telltale bytes and
 * compares cell attributes, so a wrong role or a wrong table shows up as a wrong number; another
 * compares the characters. Both script a single Enter, which ends the editor at once, and look at
 * the screen recorded at the first wait.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/installer/colours/colour_editor_fixture.h"

namespace installer {
namespace {

// Repeats a whole string, because a box or shade character takes several bytes in UTF-8 and the
// fill constructor of std::string repeats a single char.
std::string Rep(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A set in which every byte differs: position p of the monochrome table holds
// p, of the colour table 0x40 + p, so every cell tells where its colour came from.
ColourSet TellingSet() {
  ColourSet set{};
  // Positions count from 1, so index 3 holds 0x04 in the first table and 0x44 in the second. The
  // two ranges stay apart as long as a table has no more than 64 entries.
  for (std::size_t i = 0; i < kColourTableSize; ++i) {
    set[i] = static_cast<std::uint8_t>(i + 1);
    set[kColourTableSize + i] = static_cast<std::uint8_t>(0x40 + i + 1);
  }
  return set;
}

// Runs of cells and the table position whose colour they show.
struct CellRun {
  int row, col, count, position;
};
// Together the runs show all sixteen positions; cells outside them are not compared. Single-cell
// runs mark details: row 5, column 17 is the M of "Menu Item" in a colour of its own, and row 14,
// column 4 is the block cursor, one standard cell before its label. Position 8 is used twice, for
// the menu bar and for the selected item.
constexpr CellRun kSampleRuns[] = {
    {1, 1, 80, 4},   {2, 1, 80, 3},                     // command and status lines
    {3, 1, 80, 1},   {18, 1, 80, 1},   {13, 2, 78, 1},  // the standard window
    {14, 1, 3, 1},   {14, 4, 1, 5},    {14, 5, 1, 1},    {14, 6, 39, 5},
    {14, 45, 36, 1}, {15, 28, 31, 1},  {16, 45, 30, 2},  {16, 75, 6, 1},
    {4, 4, 24, 7},   {6, 4, 24, 7},    {5, 4, 2, 7},     {5, 6, 10, 8},  // Menus
    {5, 16, 1, 6},   {5, 17, 1, 9},    {5, 18, 8, 6},    {5, 26, 2, 7},
    {4, 41, 36, 12}, {7, 41, 36, 12},  {5, 42, 1, 12},   {5, 43, 10, 10},  // Message Header
    {5, 53, 24, 12}, {6, 42, 23, 12},  {6, 65, 10, 11},  {6, 75, 2, 12},
    {8, 23, 38, 16}, {12, 23, 38, 16}, {9, 26, 10, 13},  {9, 36, 12, 16},  // InputWindow
    {9, 48, 10, 14}, {10, 33, 19, 8},  {11, 33, 19, 15}, {11, 24, 9, 16},
};

// Mode 3 must take its colours from the second table, modes 7 and 2 from the first.
TEST_F(ColourEditorRun, EveryPartOfTheSampleShowsTheColourOfItsRoleFromTheDisplaysTable) {
  struct Case {
    int video_mode;
    std::uint8_t table_base;
  } cases[] = {{3, 0x40}, {7, 0x00}, {2, 0x00}};
  for (const Case& c : cases) {
    // This has to come before the key is scripted, since it replaces the backend that holds the
    // script.
    UseDisplay(c.video_mode);
    state_.screen_record = TellingSet();
    keys().Key(pc::keys::kEnter);
    Run();
    const pc::Screen& s = waits().at(0);
    for (const CellRun& r : kSampleRuns) {
      std::string want;
      for (int i = 0; i < r.count; ++i) {
        if (!want.empty()) want += ' ';
        char hex[3];
        // Position 4 gives "44" in mode 3 and "04" in modes 7 and 2. The highest value, 0x40 + 16
        // = 0x50, still fits the two digits and the NUL.
        std::snprintf(hex, sizeof hex, "%02X", c.table_base + r.position);
        want += hex;
      }
      EXPECT_EQ(headless::Attributes(s, r.row, r.col, r.count), want)
          << "mode " << c.video_mode << " row " << r.row << " col " << r.col;
    }
  }
}

TEST_F(ColourEditorRun, TheSampleAndThePanelLookAsTheyShould) {
  keys().Key(pc::keys::kEnter);
  Run();
  // The final screen would not do here, because the editor clears it on leaving.
  const pc::Screen& s = waits().at(0);
  const std::string shade = "░";
  EXPECT_EQ(headless::Row(s, 1), "   Command line color" + std::string(59, ' '));
  EXPECT_EQ(headless::Row(s, 2), std::string(60, ' ') + "Status line color   ");
  // Titles are centred with the odd cell on the right: 78 inner cells less 15 for the title leave
  // 63, split 31 and 32.
  EXPECT_EQ(headless::Row(s, 3), "╒" + Rep("═", 31) + "Standard Window" + Rep("═", 32) + "╕");
  EXPECT_EQ(headless::Row(s, 4), "│  ╒" + Rep("═", 8) + "Menus" + Rep("═", 9) + "╕" +
                                     std::string(13, ' ') + "╒" + Rep("═", 10) + "Message Header" +
                                     Rep("═", 10) + "╕   │");
  EXPECT_EQ(headless::Row(s, 5), "│  │  Menu Bar  Menu Item │" + std::string(13, ' ') +
                                     "│ Text color" + std::string(23, ' ') + "│   │");
  EXPECT_EQ(headless::Row(s, 6), "│  ╘" + Rep("═", 22) + "╛" + std::string(13, ' ') + "│" +
                                     std::string(23, ' ') + "Data color │   │");
  EXPECT_EQ(headless::Row(s, 8), "│" + std::string(21, ' ') + "╒" + Rep("═", 12) + "InputWindow" +
                                     Rep("═", 13) + "╕" + std::string(19, ' ') + "│");
  EXPECT_EQ(headless::Row(s, 9), "│" + std::string(21, ' ') + "│  Text color" +
                                     std::string(12, ' ') + "Data color" + std::string(2, ' ') +
                                     "│" + std::string(19, ' ') + "│");
  EXPECT_EQ(headless::Row(s, 10, 33, 19), "Selected item color");
  EXPECT_EQ(headless::Row(s, 11, 33, 19), "Special field color");
  EXPECT_EQ(headless::Row(s, 14),
            "│    <- Block cursor and error message color" + std::string(35, ' ') + "│");
  EXPECT_EQ(headless::Row(s, 15, 28, 31), "This is the standard text color");
  EXPECT_EQ(headless::Row(s, 16, 45, 30), "This is the blocked text color");
  EXPECT_EQ(headless::Row(s, 18), "╘" + Rep("═", 78) + "╛");

  EXPECT_EQ(headless::Row(s, 19), Rep(shade, 80));
  EXPECT_EQ(headless::Row(s, 20), Rep(shade, 20) + "╒" + Rep("═", 7) + "Current color set name" +
                                      Rep("═", 8) + "╕" + Rep(shade, 21));
  // The first 25 cells are 2 + 13 + 5, the border and four blanks, so the name begins at column
  // 26, where the name entry edits it.
  EXPECT_EQ(headless::Row(s, 21), Rep(shade, 2) + "<+> or <-> to" + Rep(shade, 5) + "│    " +
                                      "   Your current color set   " + "     │" + Rep(shade, 3) +
                                      "<Esc>  abort" + Rep(shade, 6));
  EXPECT_EQ(headless::Row(s, 22), shade + "cycle selection" + Rep(shade, 4) + "╘" + Rep("═", 37) +
                                      "╛" + Rep(shade, 2) + "<Enter> select" + Rep(shade, 5));
  EXPECT_EQ(headless::Row(s, 23), Rep(shade, 80));
  // The sample reader has "Use highlighted background" on.
  EXPECT_EQ(headless::Row(s, 24), Rep(shade, 26) + "<Ctrl B> toggle blink  On" + Rep(shade, 29));
  EXPECT_EQ(
      headless::Row(s, 25),
      Rep(shade, 12) + "<Ctrl E> edit this set      <Ctrl I> insert to library" + Rep(shade, 14));
  EXPECT_EQ(headless::Attributes(s, 19, 1, 3), "0F 0F 0F");
  EXPECT_EQ(headless::Attributes(s, 21, 25, 3), "1F 1F 1F");
  EXPECT_EQ(s.cursor_shape(), pc::CursorShape::kHidden);
}

TEST_F(ColourEditorRun, LeavingClearsTheScreenAndGivesBackTheTextWindow) {
  keys().Key(pc::keys::kEnter);
  // Built here instead of through Run, because the window must be set between creating the Pc and
  // starting the editor.
  pc_ = std::make_unique<pc::Pc>(*backend_);
  pc_->console.SetWindow({10, 5, 40, 12});
  pc_->console.SetTextAttr(0x07);
  RunColourEditor(*pc_, state_, library_);
  EXPECT_EQ(pc_->console.window().left, 10);
  EXPECT_EQ(pc_->console.window().bottom, 12);
  // Rows 1 and 25 lie outside the window of rows 5 to 12, so blanks there show that the whole
  // screen was cleared, not just the window.
  EXPECT_EQ(headless::Row(screen(), 1), std::string(80, ' '));
  EXPECT_EQ(headless::Row(screen(), 25), std::string(80, ' '));
}

}  // namespace
}  // namespace installer
