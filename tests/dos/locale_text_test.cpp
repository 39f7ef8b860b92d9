#include "platform/dos/locale_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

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
  // byte to a POSIX terminal; on Windows it is the letter KOI8-R has there.
#ifdef _WIN32
      {"KOI8-R", "\xcd\xc4", "\xa0\x80"},
#else
      {"KOI8-R", "\xcd\xc4", "\xa0-"},
#endif
      {"NO-SUCH-SET", "\xc9\x82", "+e"},
  };
  for (const auto& c : cases) {
    const dos::LocaleText text = dos::LocaleText::ForCharset(c.charset);
    EXPECT_FALSE(text.utf8()) << c.charset;
    EXPECT_EQ(text.Convert(c.cp437), c.shown)
        << c.charset << " " << testing::PrintToString(c.cp437);
  }
}

// A byte 0x80 to 0x9F is a C1 control to a POSIX terminal whatever its set;
// on Windows only where the set itself holds its C1 controls (ISO 8859).
bool ActsAsC1(std::string_view charset, unsigned char byte) {
#ifdef _WIN32
  return charset == "ISO-8859-1" && byte >= 0x80 && byte <= 0x9f;
#else
  (void)charset;
  return byte >= 0x80 && byte <= 0x9f;
#endif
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
        EXPECT_FALSE(u < 0x20 || u == 0x7f || ActsAsC1(charset, u))
            << charset << ": byte " << b << " gives " << int{u};
      }
    }
  }
}

TEST(LocaleText, TheCodePageItselfKeepsItsLettersButNotItsControls) {
  const dos::LocaleText text = dos::LocaleText::ForCharset("CP437");
  EXPECT_EQ(text.Convert("\xc9\xcd\xbb\xdb"), "\xc9\xcd\xbb\xdb");
  // The control range falls back to look-alikes even there; the letters at
  // 0x80 to 0x9F too where a terminal may take them for C1 controls, but not
  // on Windows, where CP437 and 850 hold letters there and nothing acts on them.
#ifdef _WIN32
  EXPECT_EQ(text.Convert("M\x9aLL \x82\x01"), "M\x9aLL \x82o");
  const dos::LocaleText latin = dos::LocaleText::ForCharset("CP850");
  EXPECT_EQ(latin.Convert("M\x9aLL \x82"), "M\x9aLL \x82");
#else
  EXPECT_EQ(text.Convert("M\x9aLL \x82\x01"), "MULL eo");
#endif
}

TEST(LocaleText, CodePage437KeepsEveryByteButTheControls) {
  const dos::LocaleText text = dos::LocaleText::CodePage437();
  EXPECT_FALSE(text.utf8());
  std::string expected;
  for (int b = 0; b < 256; ++b) {
    expected += b < 0x20 || b == 0x7f ? dos::Cp437AsciiLookAlike(static_cast<std::uint8_t>(b))
                                      : static_cast<char>(b);
  }
  EXPECT_EQ(text.Convert(AllBytes()), expected);
  EXPECT_EQ(text.Convert("C:\\M\x9aLL\\\x82\x1b"), "C:\\M\x9aLL\\\x82<");
}

}  // namespace
