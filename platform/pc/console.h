#pragma once

#include <cstdint>
#include <string_view>

#include "platform/pc/backend.h"
#include "platform/pc/screen.h"

namespace pc {

// CRT-style console output: a text attribute, a text window, writing at the
// cursor with wrapping and scrolling inside the window. While the backend has
// not taken over the display, text goes out as plain lines instead.
class Console {
 public:
  Console(Screen& screen, Backend& backend) : screen_(screen), backend_(backend) {}

  std::uint8_t text_attr() const { return text_attr_; }
  void SetTextAttr(std::uint8_t attr) { text_attr_ = attr; }

  // The text window, in screen coordinates; the cursor moves to its top left.
  void SetWindow(const Rect& window);
  const Rect& window() const { return window_; }

  // Cursor position relative to the window (1-based), as CRT's GotoXY does it.
  void GotoXY(int col, int row);
  int WhereX() const;
  int WhereY() const;

  void Write(std::string_view text);
  void WriteLine(std::string_view text = {});
  // Clears the window with the clear character in the text attribute and puts
  // the cursor at its top left.
  void ClrScr();
  // Clears from the cursor to the right edge of the window.
  void ClrEol();
  // The character that ClrScr fills with (a blank unless changed).
  void SetClearChar(std::uint8_t ch) { clear_char_ = ch; }

  Screen& screen() { return screen_; }

 private:
  void NewLine();
  void PutChar(std::uint8_t ch);

  Screen& screen_;
  Backend& backend_;
  std::uint8_t text_attr_ = 0x07;
  std::uint8_t clear_char_ = ' ';
  Rect window_{1, 1, 80, 25};
  bool window_set_ = false;
};

}  // namespace pc
