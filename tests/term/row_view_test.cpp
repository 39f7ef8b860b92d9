/*
 * Checks which rows of the 25-row PC screen are shown on a terminal with fewer lines. Resize sets
 * the sizes, then each Follow looks at the screen and settles the top row. With 24 lines there are
 * two views, rows 1 to 24 or rows 2 to 25, so the edge rows 1 and 25 decide: the one that changed
 * alone is shown, and a visible cursor on an edge row outranks the change.
 */
#include "platform/term/row_view.h"

#include <gtest/gtest.h>

namespace term {
namespace {

// A 25-row screen seen through a terminal of `lines` lines.
struct ViewFixture {
  // Both members are built before this body runs, so the row count is ready and the view has its
  // size before the first Follow.
  explicit ViewFixture(int lines) { view.Resize(lines, screen.rows()); }
  int Show() {
    view.Follow(screen);
    return view.top();
  }
  pc::Screen screen{25};
  RowView view;
};

TEST(RowView, ATallEnoughTerminalShowsEveryRow) {
  // An exact fit and a terminal with lines to spare; the height stays at 25 in both.
  for (int lines : {25, 60}) {
    ViewFixture f(lines);
    f.screen.Write(1, 1, "title", 0x07);
    f.screen.SetCursor(25, 1);
    EXPECT_EQ(f.Show(), 1);
    EXPECT_EQ(f.view.height(), 25);
    EXPECT_EQ(f.view.PcRow(25), 25);
  }
}

TEST(RowView, TwentyFourLinesStartWithTheStatusLineInView) {
  ViewFixture f(24);
  f.screen.SetCursorShape(pc::CursorShape::kHidden);
  f.screen.Write(1, 1, "title", 0x07);
  f.screen.Write(25, 1, "status", 0x30);
  EXPECT_EQ(f.Show(), 2);
  EXPECT_EQ(f.view.height(), 24);
  EXPECT_EQ(f.view.PcRow(1), 2);
  EXPECT_EQ(f.view.PcRow(24), 25);
}

TEST(RowView, TheEdgeRowThatChangedAloneIsShown) {
  ViewFixture f(24);
  f.screen.SetCursorShape(pc::CursorShape::kHidden);
  f.screen.SetCursor(10, 1);
  // Settles the view first, so that the later calls react to what is written from here on.
  f.Show();

  f.screen.Write(1, 1, "Checking for conflicts", 0x07);  // a message on row 1
  EXPECT_EQ(f.Show(), 1);
  EXPECT_EQ(f.Show(), 1) << "an unchanged screen keeps its view";
  f.screen.Write(12, 1, "middle rows do not move the view", 0x07);
  EXPECT_EQ(f.Show(), 1);
  f.screen.Write(25, 1, "a new status text", 0x30);
  EXPECT_EQ(f.Show(), 2);
  f.screen.Write(1, 1, "both at once", 0x07);
  f.screen.Write(25, 1, "both at once", 0x30);
  EXPECT_EQ(f.Show(), 2);
}

TEST(RowView, AShownCursorOnAnEdgeRowIsAlwaysInView) {
  struct Case {
    const char* what;
    int changed_row;  // the edge row written before showing
    int cursor_row;
    pc::CursorShape shape;
    int top;
  };
  const Case cases[] = {
      {"a prompt on the bottom row after a row-1 message", 1, 25, pc::CursorShape::kNormal, 2},
      {"a question on row 1 after a new status text", 25, 1, pc::CursorShape::kNormal, 1},
      {"the insert cursor counts too", 25, 1, pc::CursorShape::kInsert, 1},
      {"a hidden cursor does not", 25, 1, pc::CursorShape::kHidden, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewFixture f(24);
    f.screen.SetCursorShape(pc::CursorShape::kHidden);
    f.Show();
    f.screen.Write(c.changed_row, 1, "changed", 0x07);
    f.screen.SetCursor(c.cursor_row, 40);
    f.screen.SetCursorShape(c.shape);
    EXPECT_EQ(f.Show(), c.top);
  }
}

TEST(RowView, FollowTellsWhenTheViewMoved) {
  ViewFixture f(24);
  f.screen.SetCursorShape(pc::CursorShape::kHidden);
  f.view.Follow(f.screen);
  EXPECT_FALSE(f.view.Follow(f.screen));
  f.screen.Write(1, 1, "message", 0x07);
  EXPECT_TRUE(f.view.Follow(f.screen));
  EXPECT_FALSE(f.view.Follow(f.screen));
}

TEST(RowView, AResizeStartsAfresh) {
  ViewFixture f(24);
  f.screen.SetCursorShape(pc::CursorShape::kHidden);
  f.screen.Write(1, 1, "message", 0x07);
  f.Show();
  f.view.Resize(30, 25);
  EXPECT_EQ(f.Show(), 1);
  // Back at 24 lines the top is 2 at once, read without another Follow, although row 1 was the
  // edge row written last.
  f.view.Resize(24, 25);
  EXPECT_EQ(f.view.top(), 2);
}

}  // namespace
}  // namespace term
