/*
 * Checks that a copy starts at a message's first escape and runs through a four-character window,
 * so the last three characters are held back. Once "PCRe" or "---\r" fills the window, a reset is
 * written for each character instead of text, until Ctrl-Z or the end. The table cases and the
 * random test both go through Copy, which feeds a new AnsiCopy in pieces, because the output must
 * not depend on where the input is cut. StepByStep is the slow reference for the random test.
 */
#include "ansiview/ansi_copy.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <string>

namespace ansiview {
namespace {

class Recorder : public ByteSink {
 public:
  void Write(std::string_view bytes) override { out.append(bytes); }
  std::string out;
};

// The count runs from the character that completes the pattern to the end: in "PCRelay" the e, l,
// a and y give 4.
std::string Resets(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "\x1b[0m";
  return s;
}

struct Copied {
  std::string out;
  bool escape_seen;
  bool stopped;
};

// Feeds `input` in pieces of `piece` bytes (0: all at once).
Copied Copy(std::string_view input, std::size_t piece = 0) {
  Recorder sink;
  AnsiCopy copy(sink);
  if (piece == 0) piece = input.size() + 1;
  for (std::size_t at = 0; at < input.size(); at += piece) {
    // A stop pattern must not end this loop. In one-byte pieces, the resets are still owed for the
    // bytes after it; only Ctrl-Z makes Feed return false.
    if (!copy.Feed(input.substr(at, piece))) break;
  }
  return {sink.out, copy.escape_seen(), copy.stopped()};
}

struct Case {
  const char* name;
  std::string input;
  std::string output;
  bool escape_seen;
  bool stopped;
};

// Literals are split where a hex digit follows an escape, since "\x1a345" would be read as one
// oversized character.
const Case kCases[] = {
    {"HeaderIsSkipped", "From: SYSOP\r\nSubj: hi\r\n\x1b[31mRed text", "\x1b[31mRed t", true,
     false},
    {"LastThreeStayInTheWindow", "\x1b[1mHello", "\x1b[1mHe", true, false},
    {"TearLineAfterLineEnd", "\x1b[1mHi\r\n---\r\n * PCRelay tag\r\n", "\x1b[1mHi\r\n" + Resets(18),
     true, true},
    {"TagLineStopsBeforeItsP", "\x1b[0mvia PCRelay", "\x1b[0mvia " + Resets(4), true, true},
    {"TagLineIsCaseSensitive", "\x1b[0mvia pcrelay", "\x1b[0mvia pcre", true, false},
    {"DashesBeforeABlank", "\x1b[0m--- more\r\n", "\x1b[0m--- mor", true, false},
    {"DashesBeforeALetter", "\x1b[0m---x and on", "\x1b[0m---x and", true, false},
    {"FourDashesWriteTheFirst", "\x1b[0mA----\r\nB", "\x1b[0mA-" + Resets(3), true, true},
    {"CtrlZEndsTheInput", "\x1b[0mText\x1a more\r\n---\r\n", "\x1b[0mT", true, false},
    {"EscapeOnlyAfterCtrlZ", "plain text\x1a\x1b[1mcolour", "", false, false},
    {"NoEscapeAtAll", "just text\r\n---\r\n", "", false, false},
    {"ShorterThanTheWindow", "\x1b[m", "", true, false},
    {"PatternRightAfterTheEscape", "\x1bPCRe!", "\x1b" + Resets(2), true, true},
    {"PatternsInTheHeaderDoNotCount", "PCRe ---\r\n\x1b[1mHi there", "\x1b[1mHi th", true, false},
    {"EarlierPatternWins", "\x1b!---\rPCRe", "\x1b!" + Resets(5), true, true},
    {"CtrlZAfterTheStopEndsTheResets",
     "\x1b--PCRe12\x1a"
     "345",
     "\x1b--" + Resets(3), true, true},
};

class AnsiCopyCases : public testing::TestWithParam<Case> {};

TEST_P(AnsiCopyCases, WritesWhatTheWindowReleases) {
  const Case& c = GetParam();
  Copied whole = Copy(c.input);
  EXPECT_EQ(whole.out, c.output);
  EXPECT_EQ(whole.escape_seen, c.escape_seen);
  EXPECT_EQ(whole.stopped, c.stopped);
  // A pattern or the window may straddle pieces of any size.
  for (std::size_t piece : {1u, 2u, 3u, 5u}) {
    EXPECT_EQ(Copy(c.input, piece).out, c.output) << "pieces of " << piece;
  }
}

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Inputs, AnsiCopyCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& param) {
                           return param.param.name;
                         });

TEST(AnsiCopy, IgnoresInputFedAfterCtrlZ) {
  Recorder sink;
  AnsiCopy copy(sink);
  EXPECT_TRUE(copy.Feed("\x1b[1mab"));
  EXPECT_FALSE(copy.Feed("cd\x1a"));
  EXPECT_FALSE(copy.Feed("PCRe and more text"));
  // Of the eight characters before Ctrl-Z, the first five have left the window; b, c and d stay in
  // it.
  EXPECT_EQ(sink.out, "\x1b[1ma");
  EXPECT_FALSE(copy.stopped());
}

// The window step done literally, one character at a time, as the copy is
// defined; the real copy works on whole pieces and must agree with it.
std::string StepByStep(std::string_view input) {
  std::string out;
  bool escape_seen = false;
  bool stop = false;
  std::array<std::optional<char>, 4> w;
  for (char c : input) {
    if (c == 26) break;
    if (c == 27) escape_seen = true;
    if (!escape_seen) continue;
    w = {w[1], w[2], w[3], c};
    auto is = [&](std::string_view p) {
      for (std::size_t i = 0; i < 4; ++i) {
        // An empty slot differs from any character, so a window not yet full cannot match.
        if (w[i] != p[i]) return false;
      }
      return true;
    };
    if (is("PCRe") || is("---\r")) stop = true;
    // The match is tested first, so the pattern's own first character, now in w[0], is withheld.
    if (!stop && w[0]) out += *w[0];
    if (stop) out += "\x1b[0m";
  }
  return out;
}

TEST(AnsiCopy, AgreesWithTheCharacterStepOnRandomMessages) {
  constexpr std::string_view kAlphabet = "PCRe-\r\n\x1b\x1ax[m";
  // The fixed seed makes each run repeat the same messages, so a failure can be reproduced.
  std::mt19937 random(20240601);
  for (int round = 0; round < 2000; ++round) {
    std::string input;
    std::size_t size = random() % 40;
    for (std::size_t i = 0; i < size; ++i) input += kAlphabet[random() % kAlphabet.size()];
    std::size_t piece = 1 + random() % 7;
    ASSERT_EQ(Copy(input, piece).out, StepByStep(input)) << testing::PrintToString(input);
  }
}

}  // namespace
}  // namespace ansiview
