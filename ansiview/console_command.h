#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace ansiview {

// One escape sequence of the set that passes the filter, read as the console
// driver read it, for a console that carries it out itself.
struct ConsoleCommand {
  enum class Kind {
    kNone,        // not one the console acts on
    kAttributes,  // m: set graphic rendition
    kCursorTo,    // H or f: row and column, 1-based (missing ones are 1)
    kCursorUp,    // A, B, C, D: by `count` (at least 1)
    kCursorDown,
    kCursorRight,
    kCursorLeft,
    kSaveCursor,     // s
    kRestoreCursor,  // u
    kEraseDisplay,   // J: `mode` 0 to the end, 1 to the cursor, 2 all (and home)
    kEraseLine,      // K: `mode` 0 to the end, 1 to the cursor, 2 the whole line
    kSetMode,        // =Nh
    kResetMode,      // =Nl
  };
  Kind kind = Kind::kNone;
  std::vector<int> params;  // as written; an empty one counts as 0
  int row = 1;
  int col = 1;
  int count = 1;
  int mode = 0;
};

// Reads a whole sequence (ESC "[" ... final byte).
ConsoleCommand ReadConsoleCommand(std::string_view sequence);

// The PC attribute after a set-graphic-rendition sequence with `params`
// (none counts as a single 0): 0 normal grey on black, 1 bright, 5 blink, 7
// reverse, 8 invisible, 30-37 the foreground, 40-47 the background, in ANSI's
// colour order (red 1, blue 4) turned into the PC's (blue 1, red 4).
std::uint8_t ApplyAttributes(std::uint8_t attr, const std::vector<int>& params);

// The attribute a console without blink shows for a PC attribute: the blink
// bit dropped, so that it does not turn the background bright.
constexpr std::uint8_t WithoutBlink(std::uint8_t attr) {
  return static_cast<std::uint8_t>(attr & 0x7F);
}

}  // namespace ansiview
