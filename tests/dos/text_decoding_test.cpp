/*
 * Checks how dos::DecodeText picks an encoding and where it reports the first bad byte. A byte
 * order mark decides the encoding, is dropped, and turns the text into UTF-8; without one the
 * bytes are checked against the given character set and handed back unchanged. Failures give a
 * message with a line and a column, both counted from 1. Each test runs a table of cases through
 * the same call.
 */
#include "platform/dos/text_decoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using dos::DecodeText;
using dos::TextEncoding;

// Builds a UTF-16 file by hand, mark first, independent of the host's byte order. The pound sign,
// 0x00A3, becomes A3 00 in little-endian form and 00 A3 in big-endian form.
std::string Utf16(std::u16string_view text, bool little_endian) {
  std::string bytes = little_endian ? "\xFF\xFE" : "\xFE\xFF";
  for (char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    bytes += little_endian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

TEST(TextDecoding, AByteOrderMarkChoosesTheEncodingAndIsDropped) {
  // "[Keys]", a CR LF, a pound sign, a note (outside the 16-bit plane) and a
  // last line without its end.
  const std::string utf8 = "[Keys]\r\n\xC2\xA3 \xF0\x9D\x85\x9F\nx";
  // The same text as utf8 above, so all three files must decode to the same bytes. The note takes
  // two units here, a surrogate pair, which have to be joined into one four-byte character.
  const std::u16string utf16 = u"[Keys]\r\n\u00A3 \U0001D15F\nx";
  const struct {
    std::string bytes;
    TextEncoding encoding;
  } cases[] = {
      {"\xEF\xBB\xBF" + utf8, TextEncoding::kUtf8},
      {Utf16(utf16, true), TextEncoding::kUtf16Le},
      {Utf16(utf16, false), TextEncoding::kUtf16Be},
  };
  for (const auto& c : cases) {
    // The default set plays no part once a mark is there.
    const dos::DecodedText decoded = DecodeText(c.bytes, "ANSI_X3.4-1968");
    EXPECT_TRUE(decoded.ok()) << decoded.problem;
    EXPECT_EQ(decoded.encoding, c.encoding);
    EXPECT_EQ(decoded.charset, "UTF-8");
    EXPECT_EQ(decoded.text, utf8);
  }
}

TEST(TextDecoding, WithoutAMarkTheBytesStayInTheDefaultSet) {
  const struct {
    const char* charset;
    std::string bytes;
  } cases[] = {
      {"UTF-8", "Work path  C:\\\xC3\xA9T\xC3\xA9\r\n"},
      {"utf8", "\xE2\x95\x94\xE2\x95\x90"},
      {"ISO-8859-1", "Caf\xE9 \xA3\x35\n\xFF"},
      {"ANSI_X3.4-1968", "plain\ttext\n"},
      {"EUC-JP", "\xB0\xA1\n"},
      {"UTF-8", ""},
      // A set the host does not know cannot be checked.
      {"NO-SUCH-SET", "\xFF\x80"},
  };
  for (const auto& c : cases) {
    const dos::DecodedText decoded = DecodeText(c.bytes, c.charset);
    EXPECT_TRUE(decoded.ok()) << c.charset << ": " << decoded.problem;
    EXPECT_EQ(decoded.encoding, TextEncoding::kDefault);
    // The set's name comes back as the caller spelled it: "utf8" does not become "UTF-8".
    EXPECT_EQ(decoded.charset, c.charset);
    EXPECT_EQ(decoded.text, c.bytes) << c.charset;
  }
}

TEST(TextDecoding, TheFirstByteThatIsNoTextIsPlacedByLineAndCharacter) {
  const struct {
    const char* charset;
    std::string bytes;
    std::size_t line, column;
    std::string problem;
  } cases[] = {
      // Two-byte characters before it count as one column each.
      {"UTF-8", "[Options]\n\xC3\xA9\xC3\xA9x\xFF rest\n\x80", 2, 4,
       "byte 0xFF is not text in UTF-8"},
      {"UTF-8", "\x80", 1, 1, "byte 0x80 is not text in UTF-8"},
      // An overlong form, a surrogate, past U+10FFFF, a sequence cut short.
      {"UTF-8", "a\xC0\xAF", 1, 2, "byte 0xC0 is not text in UTF-8"},
      {"UTF-8", "a\r\nb\xED\xA0\x80", 2, 2, "byte 0xED is not text in UTF-8"},
      {"UTF-8", "\xF4\x90\x80\x80", 1, 1, "byte 0xF4 is not text in UTF-8"},
      {"UTF-8", "ab\xE2\x95", 1, 3, "byte 0xE2 is not text in UTF-8"},
      {"ANSI_X3.4-1968", "one\ntwo\nth\xE9ree", 3, 3, "byte 0xE9 is not text in ANSI_X3.4-1968"},
      // EUC-JP: a two-byte character first, then a lead byte with no second.
      {"EUC-JP", "x\n\xB0\xA1y\xB0", 2, 3, "byte 0xB0 is not text in EUC-JP"},
      {"", "\xEF\xBB\xBF\n\n\xC3(", 3, 1, "byte 0xC3 is not text in UTF-8"},
  };
  for (const auto& c : cases) {
    const dos::DecodedText decoded = DecodeText(c.bytes, c.charset);
    EXPECT_FALSE(decoded.ok()) << testing::PrintToString(c.bytes);
    EXPECT_EQ(decoded.problem, c.problem);
    EXPECT_EQ(decoded.line, c.line) << testing::PrintToString(c.bytes);
    EXPECT_EQ(decoded.column, c.column) << testing::PrintToString(c.bytes);
    // No part of the text is handed out after a failure, not even the lines before the bad byte.
    EXPECT_EQ(decoded.text, "");
  }
}

TEST(TextDecoding, Utf16RefusesALoneSurrogateAndAnOddByte) {
  const struct {
    std::string bytes;
    std::size_t line, column;
    std::string problem;
  } cases[] = {
      {Utf16(u"ab\n\U0001D15Fc", true) + "\x3D\xD8" + Utf16(u"d", true).substr(2), 2, 3,
       "0xD83D, half a surrogate pair, is not text in UTF-16LE"},
      {Utf16(u"a", false) + std::string("\xDC\x00", 2), 1, 2,
       "0xDC00, half a surrogate pair, is not text in UTF-16BE"},
      // The first half at the very end, with no second.
      {Utf16(u"a", true) + std::string("\x00\xD8", 2), 1, 2,
       "0xD800, half a surrogate pair, is not text in UTF-16LE"},
      {Utf16(u"a\nbc", true) + "d", 2, 3, "the file ends in the middle of a UTF-16 character"},
  };
  for (const auto& c : cases) {
    // The mark selects UTF-16 in each case, so the default set given here has no effect.
    const dos::DecodedText decoded = DecodeText(c.bytes, "UTF-8");
    EXPECT_EQ(decoded.problem, c.problem);
    EXPECT_EQ(decoded.line, c.line) << c.problem;
    EXPECT_EQ(decoded.column, c.column) << c.problem;
  }
}

}  // namespace
