/*
 * Checks the path from a PC attribute byte to what curses can show: a rendering is chosen, the
 * byte is split into colours and flags under it, PC colour numbers become curses numbers, and
 * colour pairs are handed out. The first three steps are tested as plain functions of their
 * arguments. PairTable remembers earlier requests, so its tests record what reaches its callback
 * and depend on the order of the PairFor calls.
 */
#include "platform/termcore/cell_style.h"

#include <gtest/gtest.h>

#include <vector>

namespace term {
namespace {

struct StyleCase {
  std::uint8_t attr;
  bool blink;
  Rendering rendering;
  CellStyle expected;
};

// Underline, reverse and hidden keep CellStyle's defaults here, and the test compares them for
// colour cases too.
CellStyle Colour(int fg, int bg, bool blink = false, bool bold = false) {
  CellStyle s;
  s.fg = fg;
  s.bg = bg;
  s.blink = blink;
  s.bold = bold;
  return s;
}

// Leaves fg and bg at their defaults, which the test does not compare for kMono.
CellStyle Mono(bool bold, bool underline, bool reverse, bool blink = false, bool hidden = false) {
  CellStyle s;
  s.bold = bold;
  s.underline = underline;
  s.reverse = reverse;
  s.blink = blink;
  s.hidden = hidden;
  return s;
}

TEST(CellStyle, AttributesInEachRendering) {
  constexpr Rendering k16 = Rendering::kColour16;
  constexpr Rendering k8 = Rendering::kColour8;
  constexpr Rendering kMono = Rendering::kMono;
  // Worked by hand, 0x9E is foreground 14 on background 9. With blinking on, bit 7 leaves the
  // background (9 - 8 = 1) and sets blink. With eight colours, 0xCE turns foreground 14 into 6
  // plus bold, and background 12 into 4.
  const StyleCase cases[] = {
      {0x1E, true, k16, Colour(14, 1)},
      // Bit 7 blinks while the display blinks, else it brightens the background.
      {0x9E, true, k16, Colour(14, 1, true)},
      {0x9E, false, k16, Colour(14, 9)},
      {0xF0, false, k16, Colour(0, 15)},
      {0xF0, true, k16, Colour(0, 7, true)},
      // Eight colours: bright foregrounds through bold, bright backgrounds lost.
      {0x1E, true, k8, Colour(6, 1, false, true)},
      {0xCE, false, k8, Colour(6, 4, false, true)},
      {0x47, true, k8, Colour(7, 4)},
      // The monochrome adapter.
      {0x07, true, kMono, Mono(false, false, false)},
      {0x0F, true, kMono, Mono(true, false, false)},
      {0x01, true, kMono, Mono(false, true, false)},
      {0x09, true, kMono, Mono(true, true, false)},
      {0x70, true, kMono, Mono(false, false, true)},
      {0xF0, true, kMono, Mono(false, false, true, true)},
      {0xF0, false, kMono, Mono(false, false, true)},
      {0x87, true, kMono, Mono(false, false, false, true)},
      {0x87, false, kMono, Mono(false, false, false)},
      {0x17, true, kMono, Mono(false, false, false)},  // other backgrounds show as black
      {0x00, true, kMono, Mono(false, false, false, false, true)},
      {0x08, true, kMono, Mono(false, false, false, false, true)},
      {0x88, true, kMono, Mono(false, false, false, false, true)},
  };
  for (const StyleCase& c : cases) {
    // The attribute is widened to int because a uint8_t would print as a character.
    SCOPED_TRACE(testing::Message() << "attr " << std::hex << int{c.attr} << " blink " << c.blink
                                    << " rendering " << static_cast<int>(c.rendering));
    const CellStyle got = StyleFor(c.attr, c.blink, c.rendering);
    EXPECT_EQ(got.hidden, c.expected.hidden);
    EXPECT_EQ(got.reverse, c.expected.reverse);
    EXPECT_EQ(got.bold, c.expected.bold);
    EXPECT_EQ(got.underline, c.expected.underline);
    EXPECT_EQ(got.blink, c.expected.blink);
    if (c.rendering != kMono) {
      EXPECT_EQ(got.fg, c.expected.fg);
      EXPECT_EQ(got.bg, c.expected.bg);
    }
  }
}

TEST(CellStyle, PcColoursToCursesColours) {
  // Curses counts red as 1 and blue as 4; the PC the other way round.
  const int expected16[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(CursesColour(pc, Rendering::kColour16), expected16[pc]) << pc;
    // The mask comes after the renumbering: PC 12 is 9 in the table, and 9 & 7 leaves 1.
    EXPECT_EQ(CursesColour(pc, Rendering::kColour8), expected16[pc] & 7) << pc;
  }
}

// A first argument of 7 or a true third one gives kMono even when the second is 256.
TEST(CellStyle, ChooseRendering) {
  EXPECT_EQ(ChooseRendering(3, 256, false), Rendering::kColour16);
  EXPECT_EQ(ChooseRendering(3, 16, false), Rendering::kColour16);
  EXPECT_EQ(ChooseRendering(3, 8, false), Rendering::kColour8);
  EXPECT_EQ(ChooseRendering(7, 256, false), Rendering::kMono);
  EXPECT_EQ(ChooseRendering(3, 256, true), Rendering::kMono);
  EXPECT_EQ(ChooseRendering(3, 0, false), Rendering::kMono);
}

struct InitCall {
  int pair, fg, bg;
  bool operator==(const InitCall&) const = default;
};

TEST(PairTable, SetsUpPairsOnFirstUseOnly) {
  std::vector<InitCall> calls;
  PairTable table(1000, [&](int pair, int fg, int bg) { calls.push_back({pair, fg, bg}); });
  EXPECT_EQ(table.PairFor(7, 0), 1);
  EXPECT_EQ(table.PairFor(15, 4), 2);
  EXPECT_EQ(table.PairFor(7, 0), 1);
  EXPECT_EQ(calls, (std::vector<InitCall>{{1, 7, 0}, {2, 15, 4}}));
  // Every one of the 256 combinations gets a pair of its own.
  for (int bg = 0; bg < 16; ++bg) {
    // Two of these combinations, (7, 0) and (15, 4), already have pairs, so the loop adds 254
    // calls to the earlier 2. The last one, (15, 15), is new and takes pair 256.
    for (int fg = 0; fg < 16; ++fg) table.PairFor(fg, bg);
  }
  EXPECT_EQ(calls.size(), 256u);
  EXPECT_EQ(calls.back().pair, 256);
}

TEST(PairTable, WhenPairsRunOutTheSameBackgroundStandsIn) {
  std::vector<InitCall> calls;
  // A limit of 4 leaves pairs 1 to 3, which the first three requests use up.
  PairTable table(4, [&](int pair, int fg, int bg) { calls.push_back({pair, fg, bg}); });
  EXPECT_EQ(table.PairFor(7, 0), 1);
  EXPECT_EQ(table.PairFor(0, 7), 2);
  EXPECT_EQ(table.PairFor(14, 1), 3);
  EXPECT_EQ(table.PairFor(15, 1), 3);
  EXPECT_EQ(table.PairFor(2, 7), 2);
  // No pair has background 5, so the answer falls back to pair 1.
  EXPECT_EQ(table.PairFor(2, 5), 1);
  EXPECT_EQ(calls.size(), 3u);
  // Pair 0 is the terminal's own default: never handed out.
  PairTable none(0, [&](int, int, int) { ADD_FAILURE() << "no pairs to set up"; });
  EXPECT_EQ(none.PairFor(7, 0), 0);
}

}  // namespace
}  // namespace term
