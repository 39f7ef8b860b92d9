#include "platform/dos/locale_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/code_page_437.h"

namespace {

std::string AllBytes() {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  return all;
}

TEST(LocaleText, Utf8IsTheUnicodeGlyphOfEveryByte) {
  const dos::LocaleText text = dos::LocaleText::ForCharset("UTF-8");
  EXPECT_TRUE(text.utf8());
  EXPECT_EQ(text.Convert(AllBytes()), dos::Cp437StringToUtf8(AllBytes()));
}

TEST(LocaleText, OtherSetsTakeTheirOwnCharacterElseALookAlike) {
  const struct {
    const char* charset;
    std::string cp437;
    std::string shown;
  } cases[] = {
      {"ANSI_X3.4-1968", "\xc9\xcd\xbb", "+=+"},
      {"ANSI_X3.4-1968", "Caf\x82 \x9c\x35 \xb1\xdb", "Cafe L5 :#"},
      {"ANSI_X3.4-1968", std::string("\x00\x01\x7f", 3), " o^"},
      // Latin-1 holds the letters, the pound, pilcrow and section signs, the
      // sharp s and the no-break space, but no frames.
      {"ISO-8859-1", "Caf\x82 \x9c\x35", "Caf\xe9 \xa3\x35"},
      {"ISO-8859-1", "\x14\x15\xe1\xff\xf8", "\xb6\xa7\xdf\xa0\xb0"},
      {"ISO-8859-1", "\xc9\xcd\xbb\xba", "+=+|"},
      // KOI8-R has the double frame, but its single line sits at 0x80, a C1
      // byte to a terminal.
      {"KOI8-R", "\xcd\xc4", "\xa0-"},
      {"NO-SUCH-SET", "\xc9\x82", "+e"},
  };
  for (const auto& c : cases) {
    const dos::LocaleText text = dos::LocaleText::ForCharset(c.charset);
    EXPECT_FALSE(text.utf8()) << c.charset;
    EXPECT_EQ(text.Convert(c.cp437), c.shown)
        << c.charset << " " << testing::PrintToString(c.cp437);
  }
}

TEST(LocaleText, NoGlyphHoldsAByteATerminalActsOn) {
  // A stateful set (shift sequences with ESC) and a multi-byte one among them.
  for (const char* charset : {"ANSI_X3.4-1968", "ISO-8859-1", "KOI8-R", "ISO-2022-JP", "EUC-JP",
                              "GB18030", "CP437", "NO-SUCH-SET"}) {
    const dos::LocaleText text = dos::LocaleText::ForCharset(charset);
    for (int b = 0; b < 256; ++b) {
      std::string_view glyph = text.Glyph(static_cast<std::uint8_t>(b));
      ASSERT_GE(glyph.size(), 1u) << charset << " " << b;
      ASSERT_LE(glyph.size(), dos::LocaleText::kMaxBytes) << charset << " " << b;
      for (char ch : glyph) {
        auto u = static_cast<unsigned char>(ch);
        EXPECT_FALSE(u < 0x20 || u == 0x7f || (u >= 0x80 && u <= 0x9f))
            << charset << ": byte " << b << " gives " << int{u};
      }
    }
  }
}

TEST(LocaleText, TheCodePageItselfKeepsItsLettersButNotItsControls) {
  const dos::LocaleText text = dos::LocaleText::ForCharset("CP437");
  EXPECT_EQ(text.Convert("\xc9\xcd\xbb\xdb"), "\xc9\xcd\xbb\xdb");
  // C1 bytes and the control range fall back to look-alikes even there.
  EXPECT_EQ(text.Convert("\x82\x01"), "eo");
}

}  // namespace
