/*
 * Keeps a window of height_ rows over the PC screen and moves it as the screen changes. Resize
 * sets its size and starting place; Follow then compares the two edge rows with the copies kept
 * from its last call, and lets a visible cursor overrule the outcome.
 */
#include "platform/term/row_view.h"

#include <algorithm>

namespace term {

void RowView::Resize(int lines, int screen_rows) {
  screen_rows_ = screen_rows;
  height_ = std::clamp(lines, 1, screen_rows);
  // With 25 rows and 24 lines this is 2, so the view ends exactly on row 25.
  const int last_top = screen_rows_ - height_ + 1;
  // A view one row short starts on the status line's side (see the class
  // comment); a full one starts at row 1.
  top_ = height_ == screen_rows_ ? 1 : last_top;
  have_edges_ = false;
}

std::vector<pc::Cell> RowView::RowCells(const pc::Screen& screen, int row) {
  std::vector<pc::Cell> cells;
  cells.reserve(pc::Screen::kColumns);
  for (int col = 1; col <= pc::Screen::kColumns; ++col) cells.push_back(screen.At(row, col));
  return cells;
}

bool RowView::Follow(const pc::Screen& screen) {
  if (height_ >= screen_rows_) return false;
  const int before = top_;
  const int last_top = screen_rows_ - height_ + 1;
  std::vector<pc::Cell> first = RowCells(screen, 1);
  std::vector<pc::Cell> last = RowCells(screen, screen_rows_);
  // Without stored edges both rows count as changed, so the first comparison after Resize picks
  // the bottom position.
  const bool first_changed = !have_edges_ || first != first_row_;
  const bool last_changed = !have_edges_ || last != last_row_;
  first_row_ = std::move(first);
  last_row_ = std::move(last);
  have_edges_ = true;

  // When neither edge has changed, top_ stays where the last call left it.
  if (first_changed && !last_changed) {
    top_ = 1;
  } else if (last_changed) {
    top_ = last_top;
  }
  const int cursor = screen.cursor_row();
  // Runs last so that the cursor wins over the edge rows, moving the view no further than needed:
  // with 24 lines and top_ at 1, a cursor on row 25 gives 25 - 24 + 1 = 2.
  if (screen.cursor_shape() != pc::CursorShape::kHidden) {
    if (cursor < top_) top_ = std::max(cursor, 1);
    if (cursor > top_ + height_ - 1) top_ = std::min(cursor - height_ + 1, last_top);
  }
  return top_ != before;
}

}  // namespace term
