#pragma once

#include <vector>

#include "platform/pc/screen.h"

namespace term {

// Which rows of the PC screen a terminal shows. A terminal as tall as the
// screen (or taller) shows all of it. One row shorter (80 x 24, the default
// of most desktop terminals) shows the screen through a view one row short,
// rows 2 to 25 or rows 1 to 24, chosen each time the screen is shown:
//   - a shown cursor on the top or the bottom row keeps that row in view
//     (the bottom row's prompts and notices, the keyboard editor's W/Q
//     question on row 1);
//   - otherwise the edge row that has just changed on its own is shown (a
//     message on row 1, a new status text or prompt on the bottom row);
//   - when both change at once, and to begin with, rows 2 to 25: the bottom
//     row is the status line, where every screen says what to do next, and
//     row 1 holds a title.
// The screen's contents are never changed by the view.
class RowView {
 public:
  // The terminal's height in lines; call on every size change.
  void Resize(int lines, int screen_rows);

  // Follows the screen as it stands now; returns true when the first row
  // shown has moved.
  bool Follow(const pc::Screen& screen);

  int top() const { return top_; }        // the first PC row shown, 1-based
  int height() const { return height_; }  // how many rows are shown
  // The PC row shown on the given terminal line (1-based).
  int PcRow(int line) const { return line + top_ - 1; }

 private:
  static std::vector<pc::Cell> RowCells(const pc::Screen& screen, int row);

  int screen_rows_ = 25;
  int height_ = 25;
  int top_ = 1;
  bool have_edges_ = false;
  std::vector<pc::Cell> first_row_;
  std::vector<pc::Cell> last_row_;
};

}  // namespace term
