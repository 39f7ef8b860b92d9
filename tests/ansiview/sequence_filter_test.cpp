/*
 * Runs byte strings through a SequenceFilter and compares what reaches a recording output. A table
 * of named inputs pins the exact result, fed whole and in small pieces. Two further tests cover
 * reuse after Finish and the delivery of a sequence in one call, and a random test judges the
 * output by a separate, simpler rule for permitted sequences. Filter builds a new filter and
 * recorder for each run, so no state passes between its inputs.
 */
#include "ansiview/sequence_filter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace ansiview {
namespace {

// Joins text and sequences in call order, so a comparison sees the stream as a terminal would. The
// separate list also shows how the sequences were divided into calls.
class Recorder : public FilteredOutput {
 public:
  void Text(std::string_view text) override { out.append(text); }
  void Sequence(std::string_view sequence) override {
    out.append(sequence);
    sequences.emplace_back(sequence);
  }
  std::string out;
  std::vector<std::string> sequences;
};

// Feeds `input` in pieces of `piece` bytes (0: all at once), then ends it.
std::string Filter(std::string_view input, std::size_t piece = 0) {
  Recorder out;
  SequenceFilter filter;
  // One more than the size lets the first piece take everything, since substr clips a piece that
  // runs past the end.
  if (piece == 0) piece = input.size() + 1;
  for (std::size_t at = 0; at < input.size(); at += piece)
    filter.Feed(input.substr(at, piece), out);
  // A sequence still open here must vanish and not come out as text: "abc" followed by ESC[1;3
  // leaves just "abc".
  filter.Finish();
  return out.out;
}

struct Case {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters and
  // digits.
  const char* name;
  std::string input;
  std::string output;
};

// A \x escape swallows every hex digit that follows it. The input of "OtherEscapes" is therefore
// split into several literals; joined up, "\x1bc" would be read as one oversized character and not
// as ESC and "c".
const Case kCases[] = {
    // What the old drivers understood passes unchanged.
    {"Colours", "\x1b[0;1;33;44mHi\x1b[m", "\x1b[0;1;33;44mHi\x1b[m"},
    {"CursorAndErase", "\x1b[2J\x1b[10;5H\x1b[3;1f\x1b[2A\x1b[B\x1b[4C\x1b[D\x1b[K",
     "\x1b[2J\x1b[10;5H\x1b[3;1f\x1b[2A\x1b[B\x1b[4C\x1b[D\x1b[K"},
    {"DriverErases", "\x1b[J\x1b[0J\x1b[1J\x1b[2J\x1b[K\x1b[0K\x1b[1K\x1b[2K",
     "\x1b[J\x1b[0J\x1b[1J\x1b[2J\x1b[K\x1b[0K\x1b[1K\x1b[2K"},
    // "3J" empties a terminal's scrollback; the drivers knew no other erase.
    {"ScrollbackErase", "a\x1b[3Jz", "az"},
    {"OtherEraseForms", "\x1b[3K\x1b[9J\x1b[02J\x1b[00K\x1b[1;2J\x1b[;K\x1b[22J\x1b[=2J", ""},
    {"SplitScrollbackErase", "\x1b[2J\x1b[3J\x1b[\"x\"3Jok", "\x1b[2Jok"},
    {"SaveAndRestoreCursor", "\x1b[sx\x1b[u", "\x1b[sx\x1b[u"},
    {"DriverModes", "\x1b[=7h\x1b[=3l\x1b[=h", "\x1b[=7h\x1b[=3l\x1b[=h"},
    // Operating-system commands go whole, with either terminator.
    {"TitleEndedByBel", "a\x1b]0;owned\x07z", "az"},
    {"ClipboardEndedBySt", "a\x1b]52;c;cm0gLXJmIH4=\x1b\\z", "az"},
    {"CommandCutByTheNextEscape", "a\x1b]2;title\x1b[0mz", "a\x1b[0mz"},
    {"UnclosedCommandEndsAtLineEnd", "a\x1b]0;title\r\nshown\x07", "a\r\nshown\x07"},
    {"DeviceControlString", "a\x1bP$q\"p\x1b\\z", "az"},
    // Requests the terminal would answer into the input.
    {"StatusReport", "a\x1b[6nz", "az"},
    {"DeviceAttributes", "\x1b[c\x1b[0c\x1b[>0c\x1b[=0c", ""},
    {"ModifierQueryOnSgr", "\x1b[?4m", ""},
    {"ObsoleteIdentify", "a\x1bZz", "az"},
    // The old driver's key reassignment, even with letters in its string.
    {"KeyReassignment", "\x1b[0;68;\"dir /w\";13p", ""},
    {"QuotedFinalLetterDoesNotEnd", "\x1b[\"m\"pok", "ok"},
    {"QuotedStringOnSgr", "\x1b[\"x\"1mok", "ok"},
    // Modern modes and forms the drivers never had.
    {"PrivateModes", "\x1b[?1049h\x1b[?1000h\x1b[?25l\x1b[?7h", ""},
    {"KeyboardProtocol", "\x1b[=5;1u\x1b[>1u\x1b[<u", ""},
    {"ColonSubParameters", "\x1b[38:5:196mred", "red"},
    {"Intermediates", "\x1b[2 q\x1b[!p\x1b[1\"q", ""},
    {"OtherEscapes",
     "\x1b"
     "c\x1b"
     "7\x1b"
     "8\x1b(0\x1b#8\x1b=x",
     "x"},
    // Cut short: the sequence goes, the character that cut it stays.
    {"CutByLineEnd", "\x1b[1;3\r\nabc", "\r\nabc"},
    {"CutByEscape", "\x1b[1;3\x1b[0mabc", "\x1b[0mabc"},
    {"CutByHighByte", "\x1b[1\x9bm", "\x9bm"},
    {"EscapeBeforeControl", "\x1b\rX\x1b\x1b[1mY", "\rX\x1b[1mY"},
    {"UnclosedQuoteEndsAtLineEnd", "\x1b[\"abc\r\nX", "\r\nX"},
    {"OpenAtTheEnd", "abc\x1b[1;3", "abc"},
    {"LoneEscapeAtTheEnd", "abc\x1b", "abc"},
    {"OverlongIsDroppedWhole", "\x1b[" + std::string(300, '1') + "mok", "ok"},
};

class SequenceFilterCases : public testing::TestWithParam<Case> {};

TEST_P(SequenceFilterCases, PassesOnlyTheDriverSequences) {
  const Case& c = GetParam();
  EXPECT_EQ(Filter(c.input), c.output);
  // Short pieces put borders inside the sequences, so the filter has to carry its state from one
  // Feed to the next and still give the same output.
  for (std::size_t piece : {1u, 2u, 3u}) {
    EXPECT_EQ(Filter(c.input, piece), c.output) << "pieces of " << piece;
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, SequenceFilterCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& param) {
                           return param.param.name;
                         });

TEST(SequenceFilter, StartsCleanAfterFinish) {
  Recorder out;
  SequenceFilter filter;
  filter.Feed("\x1b]0;never closed", out);
  // Without this call the title would still be open, and "shown" would be swallowed as more of it.
  filter.Finish();
  filter.Feed("shown\x1b[1m", out);
  EXPECT_EQ(out.out, "shown\x1b[1m");
}

TEST(SequenceFilter, HandsOverAPassedSequenceInOnePiece) {
  Recorder out;
  SequenceFilter filter;
  // The sequence arrives in seven calls of one byte each. A single recorded entry shows that the
  // bytes were collected before being handed over.
  for (char c : std::string_view("\x1b[1;31mx")) filter.Feed(std::string_view(&c, 1), out);
  ASSERT_EQ(out.sequences.size(), 1u);
  EXPECT_EQ(out.sequences[0], "\x1b[1;31m");
}

// Whatever the bytes, every ESC that reaches the terminal starts one of the
// driver's own sequences, complete.
bool OnlyDriverSequences(const std::string& out, std::string* why) {
  for (std::size_t at = out.find('\x1b'); at != std::string::npos; at = out.find('\x1b', at + 1)) {
    std::size_t i = at + 1;
    bool ok = i < out.size() && out[i] == '[';
    ++i;
    // The "=" form has its own final letters: ESC[=7h passes because "h" is in "hl", while ESC[7h
    // is checked against the longer list and fails.
    bool modes = i < out.size() && out[i] == '=';
    if (modes) ++i;
    std::size_t params = i;
    while (ok && i < out.size() && ((out[i] >= '0' && out[i] <= '9') || out[i] == ';')) ++i;
    std::string_view finals = modes ? "hl" : "mHfABCDsuJK";
    // Running off the end counts as failure, so a truncated sequence is reported and out[i] is in
    // range wherever ok stays true.
    ok = ok && i < out.size() && finals.find(out[i]) != std::string_view::npos;
    // An erase carries at most one of the digits 0, 1 and 2.
    if (ok && (out[i] == 'J' || out[i] == 'K')) {
      std::string_view p = std::string_view(out).substr(params, i - params);
      // The scan let through only digits and ";", and ";" sorts above "2", so one upper bound is
      // enough: "2" passes, while "3", ";" and "02" fail.
      ok = p.empty() || (p.size() == 1 && p[0] <= '2');
    }
    if (!ok) {
      *why = testing::PrintToString(out.substr(at, 12));
      return false;
    }
  }
  return true;
}

TEST(SequenceFilter, RandomBytesNeverReachTheTerminalAsOtherSequences) {
  // ESC is listed three times and each square bracket twice, so that sequences form often even in
  // inputs of at most 47 bytes.
  constexpr std::string_view kAlphabet =
      "\x1b\x1b\x1b[[]]\\\"=?>;:012369 mhlnpcqPHJK\x07\r\x9b\x9d";
  // The fixed seed gives the same inputs on every run, so a failure can be repeated.
  std::mt19937 random(4711);
  for (int round = 0; round < 3000; ++round) {
    std::string input;
    std::size_t size = random() % 48;
    for (std::size_t i = 0; i < size; ++i) input += kAlphabet[random() % kAlphabet.size()];
    std::string whole = Filter(input);
    std::string why;
    ASSERT_TRUE(OnlyDriverSequences(whole, &why))
        << why << " from " << testing::PrintToString(input);
    ASSERT_EQ(Filter(input, 1 + random() % 5), whole) << testing::PrintToString(input);
  }
}

}  // namespace
}  // namespace ansiview
