#pragma once

#include <string>

#include "platform/pc/screen.h"

namespace screenshots {

// The text screen as an SVG picture: one cell is kCellWidth x kCellHeight
// pixels, each row one <text> element whose runs of one colour are <tspan>s
// placed at their columns, backgrounds as rectangles behind them, in the 16
// colours of the PC's colour display. With blinking on, bit 7 of an attribute
// is shown steady over a dark background; with it off, as a bright
// background. A screen in the monochrome mode is drawn as the monochrome
// adapter shows it. The cursor is drawn in its shape when it is visible.
//
// The same screen always gives the same bytes, so a picture can be checked
// into the repository and compared with a fresh one.
std::string ScreenToSvg(const pc::Screen& screen);

inline constexpr int kCellWidth = 10;
inline constexpr int kCellHeight = 20;

}  // namespace screenshots
