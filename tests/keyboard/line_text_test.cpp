#include "reader/line_text.h"

#include <gtest/gtest.h>

namespace keyboard {
namespace {

TEST(LineTextTest, CentrePadPlacesTheTextInALineOfFill) {
  struct Case {
    std::string text;
    char fill;
    std::size_t width;
    std::string expected;
  } cases[] = {
      {"ab", '-', 6, "--ab--"},
      {"abc", '-', 6, "-abc--"},  // from position ((6 - 3) div 2) + 1 = 2
      {"", '=', 3, "==="},
      {"abcdef", '-', 6, "abcdef"},  // not shorter: unchanged
      {"abcdefg", '-', 6, "abcdefg"},
  };
  for (const Case& c : cases) EXPECT_EQ(CentrePad(c.text, c.fill, c.width), c.expected) << c.text;
}

TEST(LineTextTest, CentrePadBuildsTheEditorHeader) {
  std::string header = CentrePad(" Installing: TESTKW.EXE ", '\xCD', 80);
  ASSERT_EQ(header.size(), 80u);
  EXPECT_EQ(header.find(" Installing"), 28u);  // column 29
  EXPECT_EQ(header.substr(0, 28), std::string(28, '\xCD'));
}

TEST(LineTextTest, PadRightFillsToTheWidthAndKeepsLongerText) {
  EXPECT_EQ(PadRight("Tab", 6), "Tab   ");
  EXPECT_EQ(PadRight("Character left", 5), "Character left");
  EXPECT_EQ(PadRight("", 0), "");
  EXPECT_EQ(PadRight("x", 200).size(), 80u);
  EXPECT_EQ(PadRight(std::string(90, 'q'), 10), std::string(80, 'q'));
}

}  // namespace
}  // namespace keyboard
