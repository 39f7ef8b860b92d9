/*
 * Checks what happens while the terminal is too small for the program. TooSmall makes the
 * decision, TooSmallNotice wraps and centres the message, and TooSmallKeys handles the keys
 * pressed meanwhile. The notice and the keys are tested apart: the question is a flag to the one
 * and is reached in the other by pressing Esc with changes pending.
 */
#include "platform/termcore/size_notice.h"

#include <gtest/gtest.h>

namespace term {
namespace {

// The third argument is the number of lines needed. Both limits are inclusive, so 80 x 24 passes
// when 24 are needed and fails when 25 are.
TEST(SizeNotice, TooSmallBelowEightyOrTheLinesNeeded) {
  EXPECT_FALSE(TooSmall(80, 24, 24));
  EXPECT_FALSE(TooSmall(200, 60, 24));
  EXPECT_TRUE(TooSmall(79, 25, 24));
  EXPECT_TRUE(TooSmall(80, 23, 24));
  EXPECT_TRUE(TooSmall(80, 24, 25));
}

TEST(SizeNotice, SaysWhatIsNeededAndHowToLeaveCentred) {
  const std::vector<NoticeLine> lines = TooSmallNotice(60, 20, 24, false);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "Terminal too small: need 80 x 24, have 60 x 20. Enlarge it,");
  // Centring rounds down and counts from 1. Two lines on 20 start at (20 - 2) / 2 + 1 = 10. The
  // first, 59 characters long, starts in column (60 - 59) / 2 + 1 = 1, the second, 21 long, in (60
  // - 21) / 2 + 1 = 20.
  EXPECT_EQ(lines[0].row, 10);
  EXPECT_EQ(lines[0].col, 1);
  EXPECT_EQ(lines[1].text, "or press Esc to leave");
  EXPECT_EQ(lines[1].row, 11);
  EXPECT_EQ(lines[1].col, 20);

  const std::vector<NoticeLine> wide = TooSmallNotice(100, 20, 24, false);
  ASSERT_EQ(wide.size(), 1u);
  EXPECT_EQ(wide[0].text,
            "Terminal too small: need 80 x 24, have 100 x 20. Enlarge it, or press Esc to leave");
}

TEST(SizeNotice, TheQuestionTakesTheNoticesPlace) {
  const std::vector<NoticeLine> lines = TooSmallNotice(60, 20, 24, true);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "Leave without saving the changes? (y/n)");
  EXPECT_EQ(lines[0].row, 10);
  EXPECT_EQ(lines[0].col, 11);
}

TEST(SizeNotice, WrapsToNarrowTerminalsAndCutsToShortOnes) {
  const std::vector<NoticeLine> narrow = TooSmallNotice(20, 10, 24, false);
  std::string joined;
  for (const NoticeLine& line : narrow) {
    EXPECT_LE(line.text.size(), 20u);
    EXPECT_GE(line.col, 1);
    EXPECT_LE(line.col + static_cast<int>(line.text.size()) - 1, 20);
    // Joining the lines with single spaces must give the whole sentence back, so wrapping may lose
    // nothing but the space at each break.
    joined += (joined.empty() ? "" : " ") + line.text;
  }
  EXPECT_EQ(joined,
            "Terminal too small: need 80 x 24, have 20 x 10. Enlarge it, or press Esc to leave");
  EXPECT_EQ(narrow.front().row, (10 - static_cast<int>(narrow.size())) / 2 + 1);

  // At 6 columns the text needs far more than two lines, but no more are kept than the terminal
  // has.
  const std::vector<NoticeLine> tiny = TooSmallNotice(6, 2, 24, false);
  ASSERT_EQ(tiny.size(), 2u);
  EXPECT_EQ(tiny[0].text, "Termin");  // a word wider than the terminal is cut
  EXPECT_EQ(tiny[1].row, 2);
  EXPECT_TRUE(TooSmallNotice(0, 0, 24, false).empty());
}

constexpr pc::Key kEsc{27, 1};
constexpr pc::Key kY{'y', 0x15};
constexpr pc::Key kShiftN{'N', 0x31};
constexpr pc::Key kQ{'q', 0x10};
constexpr pc::Key kF10{0, 0x44};
constexpr pc::Key kCtrlC{3, 0x2E};

TEST(TooSmallKeys, EscLeavesAtOnceWithNothingPendingAndNoOtherKeyDoes) {
  TooSmallKeys keys;
  for (pc::Key key : {kQ, kF10, kCtrlC, kY}) {
    // y is dropped as well, since it means something only as the answer to the question.
    EXPECT_EQ(keys.OnKey(key, false), TooSmallKeys::Outcome::kDropped);
  }
  EXPECT_EQ(keys.OnKey(kEsc, false), TooSmallKeys::Outcome::kLeave);
  EXPECT_FALSE(keys.asking());
}

TEST(TooSmallKeys, WithChangesPendingEscAsksFirst) {
  struct Case {
    const char* what;
    pc::Key answer;
    TooSmallKeys::Outcome outcome;
    // A yes leaves the question standing, and so does a key that is no answer; going back takes it
    // down.
    bool still_asking;
  };
  const Case cases[] = {
      {"y leaves", kY, TooSmallKeys::Outcome::kLeave, true},
      {"Y leaves", {'Y', 0x15}, TooSmallKeys::Outcome::kLeave, true},
      {"N goes back", kShiftN, TooSmallKeys::Outcome::kRedraw, false},
      {"Esc goes back", kEsc, TooSmallKeys::Outcome::kRedraw, false},
      {"other keys wait", kQ, TooSmallKeys::Outcome::kDropped, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TooSmallKeys keys;
    ASSERT_EQ(keys.OnKey(kEsc, true), TooSmallKeys::Outcome::kRedraw);
    ASSERT_TRUE(keys.asking());
    EXPECT_EQ(keys.OnKey(c.answer, true), c.outcome);
    EXPECT_EQ(keys.asking(), c.still_asking);
  }
}

TEST(TooSmallKeys, ResetTakesTheQuestionBack) {
  TooSmallKeys keys;
  keys.OnKey(kEsc, true);
  keys.Reset();
  EXPECT_FALSE(keys.asking());
  // With the question still up, y would leave; that it is dropped shows Reset worked.
  EXPECT_EQ(keys.OnKey(kY, true), TooSmallKeys::Outcome::kDropped);
}

}  // namespace
}  // namespace term
