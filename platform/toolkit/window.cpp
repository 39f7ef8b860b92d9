/*
 * Draws frames, edge texts and scroll bars, and lets a window cover part of the screen and give it
 * back. Window::Draw saves what lies underneath before it paints, and Erase restores it; the saved
 * copy also marks the window as shown.
 */
#include "platform/toolkit/window.h"

#include <algorithm>

namespace toolkit {

void DrawFrame(pc::Screen& screen, const pc::Rect& r, const FrameChars& c, std::uint8_t attr) {
  for (int col = r.left + 1; col < r.right; ++col) {
    screen.Put(r.top, col, c.horizontal, attr);
    screen.Put(r.bottom, col, c.horizontal, attr);
  }
  for (int row = r.top + 1; row < r.bottom; ++row) {
    screen.Put(row, r.left, c.vertical, attr);
    screen.Put(row, r.right, c.vertical, attr);
  }
  screen.Put(r.top, r.left, c.top_left, attr);
  screen.Put(r.top, r.right, c.top_right, attr);
  screen.Put(r.bottom, r.left, c.bottom_left, attr);
  screen.Put(r.bottom, r.right, c.bottom_right, attr);
}

void DrawEdgeText(pc::Screen& screen, const pc::Rect& r, std::string_view text, std::uint8_t attr,
                  bool bottom_edge) {
  int inner = r.right - r.left - 1;
  if (inner <= 0 || text.empty()) return;
  if (static_cast<int>(text.size()) > inner) text = text.substr(0, static_cast<std::size_t>(inner));
  // An 18-character title on columns 9 to 72 has 62 inner columns and starts at 9 + 22 + 1 = 32.
  int start = r.left + (inner - static_cast<int>(text.size())) / 2 + 1;
  screen.Write(bottom_edge ? r.bottom : r.top, start, text, attr);
}

void DrawScrollBar(pc::Screen& screen, int column, int top, int bottom, int position, int total,
                   std::uint8_t attr) {
  int height = bottom - top + 1;
  if (height <= 0) return;
  for (int row = top; row <= bottom; ++row) screen.Put(row, column, 0xB0, attr);
  int slider = top;
  // With one position or none the slider stays at the top, which also avoids dividing by zero.
  // Otherwise it rounds down: height 9, total 12 and position 5 give 5 * 8 / 11 = 3 rows below the
  // top.
  if (total > 1) {
    position = std::clamp(position, 0, total - 1);
    slider = top + static_cast<int>(static_cast<long>(position) * (height - 1) / (total - 1));
  }
  screen.Put(slider, column, 0xB2, attr);
}

void Window::Draw(pc::Screen& screen) {
  // Saving again on a redraw would capture the window itself instead of the background.
  if (!saved_) saved_ = screen.Save(rect_);
  screen.Fill(interior(), ' ', palette_.body);
  DrawFrameOnly(screen);
}

void Window::DrawFrameOnly(pc::Screen& screen) const {
  DrawFrame(screen, rect_, frame_, palette_.frame);
  // The texts go on after the frame because they replace part of its edge.
  DrawEdgeText(screen, rect_, title_, palette_.title);
  DrawEdgeText(screen, rect_, footer_, palette_.title, true);
}

void Window::Erase(pc::Screen& screen) {
  if (!saved_) return;
  screen.Restore(*saved_);
  // Dropping the copy makes a second Erase harmless and lets the next Draw save a fresh
  // background.
  saved_.reset();
}

}  // namespace toolkit
