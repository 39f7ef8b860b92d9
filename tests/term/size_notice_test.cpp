#include "platform/termcore/size_notice.h"

#include <gtest/gtest.h>

namespace term {
namespace {

TEST(SizeNotice, TooSmallBelowEightyByTheScreenRows) {
  EXPECT_FALSE(TooSmall(80, 25, 25));
  EXPECT_FALSE(TooSmall(200, 60, 25));
  EXPECT_TRUE(TooSmall(79, 25, 25));
  EXPECT_TRUE(TooSmall(80, 24, 25));
  EXPECT_TRUE(TooSmall(80, 25, 43));
}

TEST(SizeNotice, CentredInTheTerminal) {
  const std::vector<NoticeLine> lines = TooSmallNotice(60, 20, 25);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "Terminal too small: need 80 x 25, have 60 x 20.");
  EXPECT_EQ(lines[0].row, 10);
  EXPECT_EQ(lines[0].col, 7);
  EXPECT_EQ(lines[1].text, "Enlarge the window.");
  EXPECT_EQ(lines[1].row, 11);
  EXPECT_EQ(lines[1].col, 21);
}

TEST(SizeNotice, WrapsToNarrowTerminalsAndCutsToShortOnes) {
  const std::vector<NoticeLine> narrow = TooSmallNotice(20, 10, 25);
  std::string joined;
  for (const NoticeLine& line : narrow) {
    EXPECT_LE(line.text.size(), 20u);
    EXPECT_GE(line.col, 1);
    EXPECT_LE(line.col + static_cast<int>(line.text.size()) - 1, 20);
    joined += (joined.empty() ? "" : " ") + line.text;
  }
  EXPECT_EQ(joined, "Terminal too small: need 80 x 25, have 20 x 10. Enlarge the window.");
  EXPECT_EQ(narrow.front().row, (10 - static_cast<int>(narrow.size())) / 2 + 1);

  const std::vector<NoticeLine> tiny = TooSmallNotice(6, 2, 25);
  ASSERT_EQ(tiny.size(), 2u);
  EXPECT_EQ(tiny[0].text, "Termin");  // a word wider than the terminal is cut
  EXPECT_EQ(tiny[1].row, 2);
  EXPECT_TRUE(TooSmallNotice(0, 0, 25).empty());
}

}  // namespace
}  // namespace term
