#pragma once

#include <cstdint>

namespace term {

// How one CP437 character is drawn.
struct Glyph {
  char32_t code = ' ';  // a Unicode character, or the VT100 line-drawing letter when `acs`
  bool acs = false;     // draw from the terminal's alternate character set
  bool operator==(const Glyph&) const = default;
};

// The glyph for a CP437 byte. With a UTF-8 locale every byte has its Unicode
// glyph (a blank for 0x00), unless the C library counts that glyph as other
// than one column wide; then, and in any other locale, box drawing, blocks
// and arrows come from the terminal's line-drawing set and the rest are ASCII
// look-alikes (dos::Cp437AsciiLookAlike).
Glyph GlyphFor(std::uint8_t byte, bool unicode);

}  // namespace term
