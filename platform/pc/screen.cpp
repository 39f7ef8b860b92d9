/*
 * Keeps the text screen as one array of cells, row after row, and edits it in 1-based coordinates.
 * Block operations go through At and Put, which check bounds, so a rectangle may reach past the
 * edges. Changes raise generation_ even when the new value equals the old one.
 */
#include "platform/pc/screen.h"

#include <algorithm>

namespace pc {

// The minimum of 25 rows must apply to both rows_ and the cell count, or Ref could index past
// cells_.
Screen::Screen(int rows, int video_mode)
    : rows_(std::max(rows, 25)),
      cells_(static_cast<std::size_t>(std::max(rows, 25) * kColumns)),
      video_mode_(video_mode) {}

Cell Screen::At(int row, int col) const { return Inside(row, col) ? Ref(row, col) : Cell{}; }

void Screen::Put(int row, int col, std::uint8_t ch, std::uint8_t attr) {
  if (!Inside(row, col)) return;
  Ref(row, col) = {ch, attr};
  ++generation_;
}

void Screen::Write(int row, int col, std::string_view text, std::uint8_t attr) {
  for (char c : text) {
    // Wrapping comes before the write: two characters from column 80 of row 3 land at (3, 80) and
    // (4, 1).
    if (col > kColumns) {
      col = 1;
      ++row;
    }
    Put(row, col, static_cast<std::uint8_t>(c), attr);
    ++col;
  }
}

void Screen::WriteChars(int row, int col, std::string_view text) {
  for (char c : text) {
    if (col > kColumns) {
      col = 1;
      ++row;
    }
    // Ref does no bounds check, so Inside must pass before the attribute is read.
    if (Inside(row, col)) Put(row, col, static_cast<std::uint8_t>(c), Ref(row, col).attr);
    ++col;
  }
}

void Screen::Fill(const Rect& rect, std::uint8_t ch, std::uint8_t attr) {
  for (int r = rect.top; r <= rect.bottom; ++r) {
    for (int c = rect.left; c <= rect.right; ++c) Put(r, c, ch, attr);
  }
}

void Screen::SetAttributes(int row, int col, int count, std::uint8_t attr) {
  for (int i = 0; i < count; ++i) {
    if (col > kColumns) {
      col = 1;
      ++row;
    }
    if (Inside(row, col)) Ref(row, col).attr = attr;
    ++col;
  }
  // The loop bypasses Put, so the change is counted here, once for the whole run.
  ++generation_;
}

SavedRect Screen::Save(const Rect& rect) const {
  SavedRect saved{rect, {}};
  saved.cells.reserve(static_cast<std::size_t>(std::max(0, rect.width() * rect.height())));
  for (int r = rect.top; r <= rect.bottom; ++r) {
    for (int c = rect.left; c <= rect.right; ++c) saved.cells.push_back(At(r, c));
  }
  return saved;
}

void Screen::Restore(const SavedRect& saved) {
  std::size_t i = 0;
  for (int r = saved.rect.top; r <= saved.rect.bottom; ++r) {
    for (int c = saved.rect.left; c <= saved.rect.right; ++c) {
      // Cells come back in the order Save stored them. Save also stores blanks for positions off
      // the screen, which keeps this index in step.
      if (i < saved.cells.size()) {
        const Cell& cell = saved.cells[i++];
        Put(r, c, cell.ch, cell.attr);
      }
    }
  }
}

void Screen::DeleteLine(const Rect& rect, int row, std::uint8_t attr) {
  // Working downward reads each row before it is overwritten.
  for (int r = row; r < rect.bottom; ++r) {
    for (int c = rect.left; c <= rect.right; ++c) {
      Cell below = At(r + 1, c);
      Put(r, c, below.ch, below.attr);
    }
  }
  for (int c = rect.left; c <= rect.right; ++c) Put(rect.bottom, c, ' ', attr);
}

void Screen::InsertLine(const Rect& rect, int row, std::uint8_t attr) {
  // Working upward from the bottom reads each row before it is overwritten; the other direction
  // would copy one row all the way down.
  for (int r = rect.bottom; r > row; --r) {
    for (int c = rect.left; c <= rect.right; ++c) {
      Cell above = At(r - 1, c);
      Put(r, c, above.ch, above.attr);
    }
  }
  for (int c = rect.left; c <= rect.right; ++c) Put(row, c, ' ', attr);
}

void Screen::SetCursor(int row, int col) {
  cursor_row_ = std::clamp(row, 1, rows_);
  cursor_col_ = std::clamp(col, 1, kColumns);
  ++generation_;
}

void Screen::SetCursorShape(CursorShape shape) {
  cursor_shape_ = shape;
  ++generation_;
}

void Screen::SetVideoMode(int mode) {
  video_mode_ = mode;
  ++generation_;
}

bool Screen::IsColour() const {
  return video_mode_ != kModeBw40 && video_mode_ != kModeBw80 && video_mode_ != kModeMono;
}

void Screen::SetBlink(bool on) {
  blink_ = on;
  ++generation_;
}

}  // namespace pc
