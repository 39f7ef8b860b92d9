/*
 * Checks the code page 437 conversions for bytes 1 to 255: distinct characters, spot values, and a
 * trip to UTF-8 and back.
 */
#include "platform/dos/code_page_437.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(CodePage437, EveryByteHasItsOwnGlyph) {
  std::set<char32_t> glyphs;
  for (int b = 1; b < 256; ++b) glyphs.insert(dos::Cp437ToUnicode(static_cast<std::uint8_t>(b)));
  // The set drops duplicates, so two bytes sharing a character would leave fewer than 255.
  EXPECT_EQ(glyphs.size(), 255u);
  struct Case {
    std::uint8_t byte;
    char32_t glyph;
  } cases[] = {{0x10, 0x25BA}, {0xB1, 0x2592}, {0xCD, 0x2550}, {0x01, 0x263A}, {0x7F, 0x2302},
               {0x18, 0x2191}, {0x19, 0x2193}, {0xB0, 0x2591}, {0xB2, 0x2593}, {'A', U'A'}};
  for (const Case& c : cases) EXPECT_EQ(dos::Cp437ToUnicode(c.byte), c.glyph) << int{c.byte};
}

TEST(CodePage437, Utf8RoundTrip) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  std::string utf8 = dos::Cp437StringToUtf8(all);
  EXPECT_EQ(dos::Cp437ToUtf8(0xCD), "\xE2\x95\x90");
  EXPECT_EQ(dos::Utf8ToCp437(utf8), all);
  // Byte 0x81 is a lower-case u with umlaut here and stays unchanged, as only ASCII letters are
  // raised.
  EXPECT_EQ(dos::UpperAscii("kw.exe\x81"), "KW.EXE\x81");
}

}  // namespace
