/*
 * Checks the conversion of CP437 console output to terminal text, in UTF-8 and in plain ASCII. A
 * carriage return at the end of a write is held back until the next write shows whether a line
 * feed follows, so the output is complete only after Flush.
 */
#include "platform/term/plain_text.h"

#include <gtest/gtest.h>

namespace term {
namespace {

TEST(PlainText, ConsoleLinesAsTerminalText) {
  const struct {
    std::string_view cp437;
    std::string utf8;
    std::string ascii;
  } cases[] = {
      {"Locating KW.EXE...\r\n", "Locating KW.EXE...\n", "Locating KW.EXE...\n"},
      {"\xC9\xCD\xBB", "╔═╗", "+=+"},
      {"caf\x82 \x9C", "café £", "cafe L"},
      // An escape byte in a name shows as its glyph; it never reaches the terminal.
      {"KW\x1B[2J.EXE", "KW←[2J.EXE", "KW<[2J.EXE"},
      {"a\rb\tc\a\b", "a\rb\tc\a\b", "a\rb\tc\a\b"},
      {std::string_view("x\0y", 3), "x y", "x y"},
  };
  for (const auto& c : cases) {
    PlainText utf8(true);
    PlainText ascii(false);
    EXPECT_EQ(utf8.Convert(c.cp437) + utf8.Flush(), c.utf8) << c.cp437;
    EXPECT_EQ(ascii.Convert(c.cp437) + ascii.Flush(), c.ascii) << c.cp437;
  }
}

TEST(PlainText, CarriageReturnAndLineFeedSplitAcrossWrites) {
  PlainText text(true);
  EXPECT_EQ(text.Convert("one\r"), "one");
  // The held return meets its line feed and is dropped; the one ending this write is held in turn.
  EXPECT_EQ(text.Convert("\ntwo\r"), "\ntwo");
  // No line feed followed, so the return was meant and comes out ahead of the x.
  EXPECT_EQ(text.Convert("x"), "\rx");
  EXPECT_EQ(text.Convert("\r"), "");
  EXPECT_EQ(text.Flush(), "\r");
  EXPECT_EQ(text.Flush(), "");
}

}  // namespace
}  // namespace term
