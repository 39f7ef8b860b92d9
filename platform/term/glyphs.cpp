/*
 * Chooses how a CP437 byte reaches the terminal, trying its Unicode character first, then a
 * line-drawing letter, then an ASCII look-alike. GlyphFor alone decides whether the Unicode step
 * applies; the fallback works the same in any locale. Nothing is kept between calls.
 */
#include "platform/term/glyphs.h"

#include <wchar.h>

#include <string_view>

#include "platform/dos/code_page_437.h"

namespace term {
namespace {

struct AcsRow {
  std::uint8_t byte;
  char acs;  // VT100 alternate-character-set letter
};

// What the line-drawing set offers: single lines stand in for double ones.
constexpr AcsRow kAcs[] = {
    {0x04, '`'}, {0x07, '~'}, {0x08, '0'}, {0x0A, '0'}, {0x10, '+'}, {0x11, ','}, {0x18, '-'},
    {0x19, '.'}, {0x1A, '+'}, {0x1B, ','}, {0x9C, '}'}, {0xB0, 'a'}, {0xB1, 'a'}, {0xB2, '0'},
    {0xB3, 'x'}, {0xB4, 'u'}, {0xB5, 'u'}, {0xB6, 'u'}, {0xB7, 'k'}, {0xB8, 'k'}, {0xB9, 'u'},
    {0xBA, 'x'}, {0xBB, 'k'}, {0xBC, 'j'}, {0xBD, 'j'}, {0xBE, 'j'}, {0xBF, 'k'}, {0xC0, 'm'},
    {0xC1, 'v'}, {0xC2, 'w'}, {0xC3, 't'}, {0xC4, 'q'}, {0xC5, 'n'}, {0xC6, 't'}, {0xC7, 't'},
    {0xC8, 'm'}, {0xC9, 'l'}, {0xCA, 'v'}, {0xCB, 'w'}, {0xCC, 't'}, {0xCD, 'q'}, {0xCE, 'n'},
    {0xCF, 'v'}, {0xD0, 'v'}, {0xD1, 'w'}, {0xD2, 'w'}, {0xD3, 'm'}, {0xD4, 'm'}, {0xD5, 'l'},
    {0xD6, 'l'}, {0xD7, 'n'}, {0xD8, 'n'}, {0xD9, 'j'}, {0xDA, 'l'}, {0xDB, '0'}, {0xDC, '0'},
    {0xDD, '0'}, {0xDE, '0'}, {0xDF, '0'}, {0xE3, '{'}, {0xF1, 'g'}, {0xF2, 'z'}, {0xF3, 'y'},
    {0xF8, 'f'}, {0xF9, '~'}, {0xFE, '0'},
};

Glyph Fallback(std::uint8_t byte) {
  for (const AcsRow& row : kAcs) {
    // 0xBA, the double vertical bar, gives {'x', true}, the same as the single bar 0xB3.
    if (row.byte == byte) return {static_cast<char32_t>(row.acs), true};
  }
  return {static_cast<char32_t>(static_cast<unsigned char>(dos::Cp437AsciiLookAlike(byte))), false};
}

}  // namespace

Glyph GlyphFor(std::uint8_t byte, bool unicode) {
  if (!unicode) return Fallback(byte);
  char32_t code = dos::Cp437ToUnicode(byte);
  // wcwidth answers for the current LC_CTYPE, so the locale must be set before this runs. Results
  // such as 0, 2 or -1 (not printable) lead to the fallback, because each character has to fill
  // exactly one cell of the screen grid.
  if (code == ' ' || ::wcwidth(static_cast<wchar_t>(code)) == 1) return {code, false};
  return Fallback(byte);
}

}  // namespace term
