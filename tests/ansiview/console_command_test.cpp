#include "ansiview/console_command.h"

#include <gtest/gtest.h>

namespace {

using Kind = ansiview::ConsoleCommand::Kind;

struct CommandCase {
  const char* sequence;
  Kind kind;
  int row, col, count, mode;
};

TEST(ConsoleCommand, ReadsEachSequenceTheConsoleCarriesOut) {
  const CommandCase cases[] = {
      {"\x1b[H", Kind::kCursorTo, 1, 1, 1, 0},
      {"\x1b[5;10H", Kind::kCursorTo, 5, 10, 5, 5},
      {"\x1b[;7f", Kind::kCursorTo, 1, 7, 1, 0},
      {"\x1b[3A", Kind::kCursorUp, 1, 1, 3, 3},
      {"\x1b[B", Kind::kCursorDown, 1, 1, 1, 0},
      {"\x1b[0C", Kind::kCursorRight, 1, 1, 1, 0},  // 0 moves by one, as 1 does
      {"\x1b[12D", Kind::kCursorLeft, 1, 1, 12, 12},
      {"\x1b[s", Kind::kSaveCursor, 1, 1, 1, 0},
      {"\x1b[u", Kind::kRestoreCursor, 1, 1, 1, 0},
      {"\x1b[2J", Kind::kEraseDisplay, 1, 1, 2, 2},
      {"\x1b[K", Kind::kEraseLine, 1, 1, 1, 0},
      {"\x1b[1K", Kind::kEraseLine, 1, 1, 1, 1},
      {"\x1b[=7h", Kind::kSetMode, 1, 1, 7, 7},
      {"\x1b[=7l", Kind::kResetMode, 1, 1, 7, 7},
      {"\x1b[7l", Kind::kNone, 1, 1, 7, 7},  // without "=" no mode of the driver's
      {"\x1b[\"x\"p", Kind::kNone, 1, 1, 1, 0},
      {"x", Kind::kNone, 1, 1, 1, 0},
  };
  for (const CommandCase& c : cases) {
    const ansiview::ConsoleCommand command = ansiview::ReadConsoleCommand(c.sequence);
    SCOPED_TRACE(c.sequence + 1);
    EXPECT_EQ(command.kind, c.kind);
    if (c.kind == Kind::kNone) continue;
    EXPECT_EQ(command.row, c.row);
    EXPECT_EQ(command.col, c.col);
    EXPECT_EQ(command.count, c.count);
    EXPECT_EQ(command.mode, c.mode);
  }
}

struct AttributeCase {
  std::uint8_t before;
  std::vector<int> params;
  std::uint8_t after;
};

TEST(ConsoleCommand, GraphicRenditionBuildsThePcAttribute) {
  const AttributeCase cases[] = {
      {0x1E, {}, 0x07},  // ESC[m resets
      {0x1E, {0}, 0x07},
      {0x07, {1, 31}, 0x0C},   // bright red: ANSI red is the PC's 4
      {0x07, {34, 43}, 0x61},  // blue on yellow (brown)
      {0x07, {5}, 0x87},       // blink is the attribute's bit 7
      {0x1E, {7}, 0x69},       // reverse swaps the colours, not the brightness
      {0x9E, {7}, 0xE9},
      {0x17, {8}, 0x11},             // invisible: the text in the background colour
      {0x07, {0, 1, 37, 41}, 0x4F},  // bright white on red
      {0x4F, {39, 99}, 0x4F},        // numbers the driver did not know change nothing
  };
  for (const AttributeCase& c : cases) {
    EXPECT_EQ(ansiview::ApplyAttributes(c.before, c.params), c.after)
        << std::hex << int{c.before} << " with " << c.params.size() << " parameters";
  }
  EXPECT_EQ(ansiview::WithoutBlink(0x9E), 0x1E);
}

}  // namespace
