// The console's cells for the PC screen: glyphs and attributes, blink both ways.
#include "platform/wincon/console_cells.h"

#include <gtest/gtest.h>

namespace {

struct AttrCase {
  std::uint8_t attr;
  bool blink_enabled;
  bool off_phase;
  bool mono;
  WORD look;
};

TEST(ConsoleCells, AttributesFollowTheBlinkSwitchAndTheDisplay) {
  const AttrCase cases[] = {
      {0x1E, true, false, false, 0x1E},   // yellow on blue, as it is
      {0x9E, false, false, false, 0x9E},  // blink off: bit 7 is the bright background
      {0x9E, true, false, false, 0x1E},   // blinking, on phase: dark background
      {0x9E, true, true, false, 0x11},    // blinking, off phase: the text is gone
      {0x1E, true, true, false, 0x1E},    // no blink bit, no change in the off phase
      {0x70, true, false, true, 0x70},    // monochrome reverse
      {0x0F, true, false, true, 0x0F},    // monochrome bright
      {0x01, true, false, true, 0x07 | COMMON_LVB_UNDERSCORE},
      {0x00, true, false, true, 0x00},  // invisible
      {0x87, true, true, true, 0x00},   // monochrome blink, off phase
  };
  for (const AttrCase& c : cases) {
    EXPECT_EQ(wincon::ConsoleAttribute(c.attr, c.blink_enabled, c.off_phase, c.mono), c.look)
        << std::hex << int{c.attr} << " blink " << c.blink_enabled << " off " << c.off_phase
        << " mono " << c.mono;
  }
}

TEST(ConsoleCells, GlyphsAreUnicodeAndBlinkingIsNoticed) {
  pc::Screen screen;
  screen.Put(1, 1, 0xCD, 0x1F);
  screen.Put(25, 80, 0x10, 0x07);
  std::vector<CHAR_INFO> cells;
  wincon::ToCells(screen, false, false, cells);
  ASSERT_EQ(cells.size(), 80u * 25u);
  EXPECT_EQ(cells[0].Char.UnicodeChar, L'\u2550');
  EXPECT_EQ(cells[0].Attributes, 0x1F);
  EXPECT_EQ(cells.back().Char.UnicodeChar, L'\u25BA');
  EXPECT_FALSE(wincon::AnyBlinking(screen));
  screen.Put(3, 3, 'x', 0x8F);
  EXPECT_TRUE(wincon::AnyBlinking(screen));
  screen.SetBlink(false);
  EXPECT_FALSE(wincon::AnyBlinking(screen));
}

}  // namespace
