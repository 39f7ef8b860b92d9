#pragma once

#include <string>
#include <vector>

namespace term {

// The PC screen is 80 columns wide; a terminal narrower or shorter than the
// screen cannot show it.
bool TooSmall(int columns, int lines, int screen_rows);

struct NoticeLine {
  int row = 1;  // 1-based, inside the terminal
  int col = 1;
  std::string text;
};

// The notice shown instead of the screen while the terminal is too small:
// its sentences word-wrapped to the terminal's width, centred both ways, cut
// to the lines the terminal has.
std::vector<NoticeLine> TooSmallNotice(int columns, int lines, int screen_rows);

}  // namespace term
