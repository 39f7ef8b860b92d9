/*
 * Writes text at the screen's cursor inside a window, byte by byte, wrapping at the right edge and
 * scrolling at the bottom. While the backend has not taken over the display, Write hands the text
 * to it and leaves the screen untouched. Until SetWindow is called, GotoXY, Write and ClrScr first
 * set the window's bottom to the screen's last row.
 */
#include "platform/pc/console.h"

#include <algorithm>

namespace pc {

void Console::SetWindow(const Rect& window) {
  window_ = window;
  window_set_ = true;
  screen_.SetCursor(window_.top, window_.left);
}

void Console::GotoXY(int col, int row) {
  if (!window_set_) window_.bottom = screen_.rows();
  int r = window_.top + row - 1;
  int c = window_.left + col - 1;
  // A target outside the window leaves the cursor where it was.
  if (r < window_.top || r > window_.bottom || c < window_.left || c > window_.right) return;
  screen_.SetCursor(r, c);
}

int Console::WhereX() const { return screen_.cursor_col() - window_.left + 1; }
int Console::WhereY() const { return screen_.cursor_row() - window_.top + 1; }

void Console::NewLine() {
  int row = screen_.cursor_row();
  if (row >= window_.bottom) {
    screen_.DeleteLine(window_, window_.top, text_attr_);
    screen_.SetCursor(window_.bottom, window_.left);
  } else {
    screen_.SetCursor(row + 1, window_.left);
  }
}

void Console::PutChar(std::uint8_t ch) {
  int row = screen_.cursor_row();
  int col = screen_.cursor_col();
  switch (ch) {
    case '\r': screen_.SetCursor(row, window_.left); return;
    case '\n': NewLine(); return;
    case 7: backend_.Beep(800, 100); return;
    case 8:
      if (col > window_.left) screen_.SetCursor(row, col - 1);
      return;
    default: break;
  }
  screen_.Put(row, col, ch, text_attr_);
  // Wrapping happens as soon as the last column is filled, so a character put in the bottom right
  // cell scrolls the window at once.
  if (col >= window_.right) {
    NewLine();
  } else {
    screen_.SetCursor(row, col + 1);
  }
}

void Console::Write(std::string_view text) {
  if (!backend_.taken_over()) {
    backend_.WritePlain(text);
    return;
  }
  if (!window_set_) window_.bottom = screen_.rows();
  for (char c : text) PutChar(static_cast<std::uint8_t>(c));
}

void Console::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void Console::ClrScr() {
  if (!window_set_) window_.bottom = screen_.rows();
  screen_.Fill(window_, clear_char_, text_attr_);
  screen_.SetCursor(window_.top, window_.left);
}

void Console::ClrEol() {
  int row = screen_.cursor_row();
  // Fills with blanks whatever clear_char_ holds, and the cursor stays in place.
  for (int c = screen_.cursor_col(); c <= window_.right; ++c) screen_.Put(row, c, ' ', text_attr_);
}

}  // namespace pc
