/*
 * Turns CP437 console text into terminal bytes piece by piece; pending_cr_ carries a final
 * carriage return from one Convert to the next, and Flush hands it out when no more text follows.
 */
#include "platform/term/plain_text.h"

#include "platform/dos/code_page_437.h"
#include "platform/term/glyphs.h"

namespace term {

void PlainText::Glyph(unsigned char byte, std::string& out) const {
  if (utf8_) {
    out += dos::Cp437ToUtf8(byte);
  } else {
    out += dos::Cp437AsciiLookAlike(byte);
  }
}

std::string PlainText::Convert(std::string_view cp437) {
  std::string out;
  for (char c : cp437) {
    const unsigned char byte = static_cast<unsigned char>(c);
    // "a\r" then "\nb" gives "a" and "\nb"; "\r\r\n" gives "\r\n", since only the return directly
    // before the line feed is dropped.
    if (pending_cr_) {
      pending_cr_ = false;
      if (byte != '\n') out += '\r';
    }
    switch (byte) {
      case '\r': pending_cr_ = true; break;
      case '\a':
      case '\b':
      case '\t':
      case '\n': out += static_cast<char>(byte); break;
      default:
        // 0x7F is a control byte too, so it takes the glyph path.
        if (byte >= 0x20 && byte < 0x7F) {
          out += static_cast<char>(byte);
        } else {
          Glyph(byte, out);
        }
    }
  }
  return out;
}

std::string PlainText::Flush() {
  if (!pending_cr_) return {};
  pending_cr_ = false;
  return "\r";
}

}  // namespace term
