/*
 * Drives the emulated text screen, keyboard and console through a headless backend and reads back
 * cells, plain output and cursor positions. The keyboard tests queue keys and lock changes on the
 * backend before a Pc is built on it. Rows and columns count from 1, and rectangles are given as
 * left, top, right, bottom.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"
#include "platform/headless/screen_dump.h"
#include "platform/pc/bios_keys.h"
#include "platform/pc/pc.h"

namespace {

TEST(Screen, WritesRunOnIntoTheNextRowAndClipAtTheEnd) {
  pc::Screen s;
  // Row 1 has room for columns 78 to 80, so "abc" fits and "de" goes on at row 2, column 1.
  s.Write(1, 78, "abcde", 0x1F);
  EXPECT_EQ(headless::Row(s, 1, 78, 3), "abc");
  EXPECT_EQ(headless::Row(s, 2, 1, 2), "de");
  EXPECT_EQ(s.At(2, 2).attr, 0x1F);
  s.Write(25, 79, "xyz", 0x07);  // the last cell is the end of video memory
  EXPECT_EQ(headless::Row(s, 25, 79, 2), "xy");
  s.Put(0, 1, 'q', 7);
  s.Put(1, 81, 'q', 7);
  EXPECT_EQ(s.At(0, 1), pc::Cell{});
}

TEST(Screen, SaveRestoreAndLineMovesStayInsideTheRectangle) {
  pc::Screen s;
  for (int r = 1; r <= 5; ++r) s.Write(r, 1, std::string(10, static_cast<char>('0' + r)), 0x07);
  pc::SavedRect saved = s.Save({2, 2, 4, 4});
  s.Fill({1, 1, 10, 5}, '.', 0x70);
  s.Restore(saved);
  EXPECT_EQ(headless::Rows(s, 1, 5, 1, 5), ".....\n.222.\n.333.\n.444.\n.....");
  // Row 2 of the rectangle goes, 333 and 444 move up, and row 4 is left blank.
  s.DeleteLine({2, 2, 4, 4}, 2, 0x07);
  EXPECT_EQ(headless::Rows(s, 2, 4, 2, 3), "333\n444\n   ");
  // The blank row 4 is the one pushed out, so no digits are lost.
  s.InsertLine({2, 2, 4, 4}, 2, 0x07);
  EXPECT_EQ(headless::Rows(s, 2, 4, 2, 3), "   \n333\n444");
  EXPECT_EQ(headless::Row(s, 1, 1, 5), ".....");
}

TEST(Screen, ColourTestByVideoMode) {
  struct Case {
    int mode;
    bool colour;
  } cases[] = {{0, false}, {1, true}, {2, false}, {3, true}, {7, false}};
  for (const Case& c : cases) EXPECT_EQ(pc::Screen(25, c.mode).IsColour(), c.colour) << c.mode;
}

TEST(Keyboard, ExtendedKeysComeAsZeroThenScanCode) {
  headless::HeadlessBackend b;
  b.Key(pc::keys::kUp).Type("a").Key(pc::keys::F(10));
  pc::Pc machine(b);
  // ReadChar needs two calls for an extended key, the zero and then the scan code; ReadKey takes
  // both at once.
  EXPECT_EQ(machine.keyboard.ReadChar(), 0);
  EXPECT_TRUE(machine.keyboard.KeyPressed());  // the scan code still waits
  EXPECT_EQ(machine.keyboard.ReadChar(), 0x48);
  EXPECT_EQ(machine.keyboard.ReadChar(), 'a');
  EXPECT_EQ(machine.keyboard.ReadKey(), (pc::Key{0, 0x44}));
  // Reading past the script throws instead of waiting for a key.
  EXPECT_THROW(machine.keyboard.ReadChar(), headless::ScriptExhausted);
}

TEST(Keyboard, ScrollLockChangesApplyWhenPolled) {
  headless::HeadlessBackend b;
  b.ScrollLock(true).Type("x");
  pc::Pc machine(b);
  EXPECT_FALSE(machine.keyboard.ScrollLock());
  EXPECT_FALSE(machine.keyboard.KeyPressed());  // this poll applies the change
  EXPECT_TRUE(machine.keyboard.ScrollLock());
  EXPECT_TRUE(machine.keyboard.KeyPressed());
  EXPECT_EQ(machine.keyboard.ReadChar(), 'x');
}

TEST(Console, WritesPlainLinesUntilTheScreenIsTakenOver) {
  headless::HeadlessBackend b;
  pc::Pc machine(b);
  machine.console.WriteLine("Locating KW.EXE...");
  EXPECT_EQ(b.plain_output(), "Locating KW.EXE...\r\n");
  EXPECT_EQ(headless::TrimmedRow(machine.screen, 1), "");
  b.TakeOver(machine.screen);
  machine.console.WriteLine("on screen");
  EXPECT_EQ(headless::TrimmedRow(machine.screen, 1), "on screen");
  EXPECT_EQ(b.plain_output(), "Locating KW.EXE...\r\n");
}

TEST(Console, WrapsAndScrollsInsideItsWindow) {
  headless::HeadlessBackend b;
  pc::Pc machine(b);
  b.TakeOver(machine.screen);
  // The '#' cells show up any write outside the window.
  machine.screen.Fill(machine.screen.Whole(), '#', 0x07);
  machine.console.SetTextAttr(0x1E);
  machine.console.SetWindow({11, 3, 15, 4});
  machine.console.ClrScr();
  machine.console.Write("abcdefgh");
  EXPECT_EQ(headless::Rows(machine.screen, 2, 5, 10, 7), "#######\n#abcde#\n#fgh  #\n#######");
  // Both line breaks fall on the window's bottom row: the first pushes out "abcde", the second
  // "fgh".
  machine.console.Write("\r\nij\r\nk");  // the window scrolls up by one
  EXPECT_EQ(headless::Rows(machine.screen, 3, 4, 11, 5), "ij   \nk    ");
  EXPECT_EQ(machine.console.WhereX(), 2);
  EXPECT_EQ(machine.console.WhereY(), 2);
  EXPECT_EQ(machine.screen.At(4, 12).attr, 0x1E);
  // Window column 3, row 1 is screen column 13, row 3; clearing must stop at column 15.
  machine.console.GotoXY(3, 1);
  machine.console.ClrEol();
  EXPECT_EQ(headless::Row(machine.screen, 3, 11, 6), "ij   #");
}

}  // namespace
