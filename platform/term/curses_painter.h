#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/pc/screen.h"
#include "platform/termcore/cell_style.h"

namespace term {

// Draws the PC screen into ncurses' standard screen at the terminal's top
// left, keeping a copy of what it drew so that only changed cells are
// handed to ncurses. Output happens when the caller refreshes.
class CursesPainter {
 public:
  CursesPainter(int terminal_colours, bool monochrome_wanted, bool unicode);

  // Sets up colours on the current ncurses screen; call after it is created.
  void Start();
  // Forgets what was drawn, so that the next Paint draws every cell.
  void Invalidate();

  // Draws the PC rows top .. top + height - 1 on the terminal's first
  // `height` lines (the whole screen when the terminal is tall enough).
  void Paint(const pc::Screen& screen, int top, int height);
  // The too-small notice instead of the screen (drawn once per size and text).
  void PaintNotice(int columns, int lines, int needed_lines, bool asking);

 private:
  void DrawCell(int row, int col, pc::Cell cell, bool blink, Rendering rendering);
  void PlaceCursor(const pc::Screen& screen, int top, int height);

  int colours_;
  bool monochrome_wanted_;
  bool unicode_;
  PairTable pairs_;
  std::vector<pc::Cell> shown_;
  bool valid_ = false;
  std::uint64_t generation_ = 0;
  bool blink_ = true;
  Rendering rendering_ = Rendering::kMono;
  int cursor_visibility_ = -1;  // what curs_set was last given
  int top_ = 1;
  int height_ = 0;
  struct NoticeShown {
    int columns, lines;
    bool asking;
    bool operator==(const NoticeShown&) const = default;
  };
  std::optional<NoticeShown> notice_;
};

}  // namespace term
