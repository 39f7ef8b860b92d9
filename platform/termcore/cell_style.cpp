/*
 * Turns PC attribute bytes into what curses can draw. The rendering chosen from video mode and
 * colour count decides how StyleFor splits a byte, CursesColour renumbers the resulting colours,
 * and PairTable hands out curses pairs on first use, remembering them by background and
 * foreground.
 */
#include "platform/termcore/cell_style.h"

#include "platform/pc/screen.h"

namespace term {

Rendering ChooseRendering(int video_mode, int terminal_colours, bool monochrome_wanted) {
  if (monochrome_wanted || video_mode == pc::kModeMono || terminal_colours < 8) {
    return Rendering::kMono;
  }
  return terminal_colours >= 16 ? Rendering::kColour16 : Rendering::kColour8;
}

CellStyle StyleFor(std::uint8_t attr, bool blink_enabled, Rendering rendering) {
  CellStyle style;
  const bool blink_bit = (attr & 0x80) != 0;
  if (rendering == Rendering::kMono) {
    // The monochrome adapter: black on black is invisible, black on light
    // grey is reverse video, foreground 1 is underlined, bit 3 is bright;
    // other backgrounds show as black.
    if ((attr & 0x77) == 0x00) {
      style.hidden = true;
      return style;
    }
    if ((attr & 0x77) == 0x70) {
      style.reverse = true;
    } else {
      style.underline = (attr & 0x07) == 0x01;
      style.bold = (attr & 0x08) != 0;
    }
    style.blink = blink_enabled && blink_bit;
    return style;
  }
  style.fg = attr & 0x0F;
  // With blinking on, 0x9E gives background 1 and blink; with it off, background 9.
  style.bg = blink_enabled ? (attr >> 4) & 0x07 : attr >> 4;
  style.blink = blink_enabled && blink_bit;
  if (rendering == Rendering::kColour8) {
    style.bold = style.fg >= 8;
    style.fg &= 7;
    style.bg &= 7;
  }
  return style;
}

int CursesColour(int pc_colour, Rendering rendering) {
  // Swap bits 0 and 2 (blue and red), keep green and brightness.
  int base = pc_colour & 7;
  // PC 12 has base 4, which becomes 1, and then 9 with sixteen colours.
  int curses = ((base & 1) << 2) | (base & 2) | ((base & 4) >> 2);
  if (rendering == Rendering::kColour16 && pc_colour >= 8) curses += 8;
  return curses;
}

int PairTable::PairFor(int fg, int bg) {
  std::size_t index = static_cast<std::size_t>(bg & 15) * 16 + static_cast<std::size_t>(fg & 15);
  if (pairs_[index] != 0) return pairs_[index];
  // Pair numbers run from 1, so 256 combinations end at 256 and a limit of 64 allows 63.
  if (next_ < max_pairs_ && next_ < 257) {
    int pair = next_++;
    init_(pair, fg, bg);
    pairs_[index] = pair;
    return pair;
  }
  for (int other_fg = 0; other_fg < 16; ++other_fg) {
    int pair = pairs_[static_cast<std::size_t>(bg & 15) * 16 + static_cast<std::size_t>(other_fg)];
    if (pair != 0) return pair;
  }
  return next_ > 1 ? 1 : 0;
}

}  // namespace term
