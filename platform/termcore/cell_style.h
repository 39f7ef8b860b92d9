#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace term {

// How the terminal shows attributes: with 16 colours, with 8 colours (bright
// foregrounds through bold), or as a monochrome adapter would.
enum class Rendering { kColour16, kColour8, kMono };

// Monochrome rendering on a terminal without colours or when the screen is in
// the monochrome mode 7; otherwise as many colours as the terminal has.
Rendering ChooseRendering(int video_mode, int terminal_colours, bool monochrome_wanted);

// A cell's look. Colours are PC colour numbers (0 black, 1 blue ... 7 light
// grey, 8 dark grey ... 15 white); in monochrome rendering they are unused.
struct CellStyle {
  int fg = 7;
  int bg = 0;
  bool bold = false;
  bool blink = false;
  bool underline = false;
  bool reverse = false;
  bool hidden = false;  // shown as a blank
  bool operator==(const CellStyle&) const = default;
};

// The look of a PC attribute byte. While the display blinks, bit 7 blinks
// the character over backgrounds 0 to 7; with blinking off it selects the
// bright backgrounds 8 to 15.
CellStyle StyleFor(std::uint8_t attr, bool blink_enabled, Rendering rendering);

// The terminal colour for a PC colour: the PC counts blue as 1 and red as 4,
// curses the other way round; bright colours are 8 to 15 where the terminal
// has them.
int CursesColour(int pc_colour, Rendering rendering);

// Colour pairs, set up as the screen first needs them so that terminals with
// few pairs (the Linux console has 64) still cover the colours in use. Pair 0
// is the terminal's own default and is never handed out.
class PairTable {
 public:
  using InitPair = std::function<void(int pair, int fg, int bg)>;
  PairTable(int max_pairs, InitPair init) : max_pairs_(max_pairs), init_(std::move(init)) {}

  // The pair for curses colours fg/bg (0 to 15). When every pair is taken, a
  // pair with the same background stands in, so the text stays readable.
  int PairFor(int fg, int bg);

 private:
  int max_pairs_;
  InitPair init_;
  std::array<int, 256> pairs_{};  // by bg * 16 + fg; 0 = not set up yet
  int next_ = 1;
};

}  // namespace term
