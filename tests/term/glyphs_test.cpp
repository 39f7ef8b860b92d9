/*
 * Checks which glyph stands for each code page 437 byte, first as Unicode and then in the fallback
 * that has only ASCII and line-drawing letters. Chosen bytes are compared with fixed glyphs, and
 * loops over all 256 values check the general rules.
 */
#include "platform/term/glyphs.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <string_view>

#include "platform/dos/code_page_437.h"

namespace term {
namespace {

class Utf8Locale {
 public:
  // The old name is copied into a string before the switch, since a later setlocale call may
  // overwrite the text it returned.
  Utf8Locale() : saved_(std::setlocale(LC_CTYPE, nullptr)) { std::setlocale(LC_CTYPE, "C.UTF-8"); }
  ~Utf8Locale() { std::setlocale(LC_CTYPE, saved_.c_str()); }

 private:
  std::string saved_;
};

TEST(Glyphs, UnicodeGlyphForEveryByte) {
  Utf8Locale utf8;
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    EXPECT_EQ(GlyphFor(byte, true), (Glyph{dos::Cp437ToUnicode(byte), false})) << b;
  }
  EXPECT_EQ(GlyphFor(0x00, true).code, U' ');
  EXPECT_EQ(GlyphFor(0x10, true).code, U'\u25BA');
  EXPECT_EQ(GlyphFor(0xB1, true).code, U'\u2592');
  EXPECT_EQ(GlyphFor(0xCD, true).code, U'\u2550');
}

TEST(Glyphs, FallbackUsesLineDrawingAndAsciiLookAlikes) {
  // A true flag makes the code a line-drawing letter instead of the character itself. Single,
  // double and mixed lines share letters: 0xC9 and 0xD5 both give 'l'.
  const struct {
    std::uint8_t byte;
    Glyph glyph;
  } cases[] = {
      {0xC9, {'l', true}},  {0xBB, {'k', true}},  {0xC8, {'m', true}},  {0xBC, {'j', true}},
      {0xCD, {'q', true}},  {0xBA, {'x', true}},  {0xB3, {'x', true}},  {0xC5, {'n', true}},
      {0xD5, {'l', true}},  {0xBE, {'j', true}},  {0xB1, {'a', true}},  {0xB2, {'0', true}},
      {0xDB, {'0', true}},  {0x18, {'-', true}},  {0x19, {'.', true}},  {0x10, {'+', true}},
      {'A', {'A', false}},  {' ', {' ', false}},  {0x82, {'e', false}}, {0x9B, {'c', false}},
      {0xE1, {'B', false}}, {0xFF, {' ', false}}, {0x00, {' ', false}},
  };
  for (const auto& c : cases) EXPECT_EQ(GlyphFor(c.byte, false), c.glyph) << int{c.byte};
}

TEST(Glyphs, EveryFallbackIsPrintable) {
  // The line-drawing letters of the VT100 alternate character set.
  constexpr std::string_view kAcsLetters = "+,-.0`afghijklmnopqrstuvwxyz{|}~";
  // The counter is an int because a uint8_t would wrap to 0 before reaching 256.
  for (int b = 0; b < 256; ++b) {
    const Glyph g = GlyphFor(static_cast<std::uint8_t>(b), false);
    EXPECT_TRUE(g.code >= 0x20 && g.code < 0x7F) << b;
    if (g.acs) {
      EXPECT_NE(kAcsLetters.find(static_cast<char>(g.code)), std::string_view::npos) << b;
    }
    if (b >= 0x20 && b < 0x7F) {
      // This tests the look-alike table directly: printable ASCII has to map to itself there.
      EXPECT_EQ(dos::Cp437AsciiLookAlike(static_cast<std::uint8_t>(b)), b);
    }
  }
}

}  // namespace
}  // namespace term
