#pragma once

#include <string>
#include <string_view>

namespace term {

// Console text written while the screen is not taken over goes out as plain
// lines: CP437 glyphs as UTF-8 (ASCII look-alikes outside a UTF-8 locale),
// "\r\n" as "\n". Bell, backspace, tab, line feed and carriage return keep
// their meaning; every other control byte shows as its glyph, so that no
// text (a file name, say) can send escape sequences to the terminal.
class PlainText {
 public:
  explicit PlainText(bool utf8) : utf8_(utf8) {}

  // The terminal bytes for the next piece of console text. A carriage return
  // at the end is held back until the next piece shows whether a line feed
  // follows it.
  std::string Convert(std::string_view cp437);
  // What is still held back.
  std::string Flush();

 private:
  void Glyph(unsigned char byte, std::string& out) const;

  bool utf8_;
  bool pending_cr_ = false;
};

}  // namespace term
