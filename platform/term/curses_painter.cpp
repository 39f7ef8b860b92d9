/*
 * Draws the emulated PC screen, or a notice that the terminal is too small, into ncurses' stdscr.
 * Paint redraws the cells that differ from shown_, or the whole view when the view, blink or
 * rendering has changed. Both pictures share stdscr, so PaintNotice marks the drawn cells as
 * invalid and the next Paint erases the notice first. Start has to run after ncurses is
 * initialised and before colours are used, because the pair table has no room until then.
 */
#include "platform/term/curses_painter.h"

#include <curses.h>

#include <algorithm>

#include "platform/term/glyphs.h"
#include "platform/termcore/size_notice.h"

namespace term {
namespace {

// What curs_set takes.
constexpr int kInvisible = 0;
constexpr int kVisible = 1;
constexpr int kVeryVisible = 2;  // the tall cursor where the terminal has one

int CursorVisibility(pc::CursorShape shape) {
  switch (shape) {
    case pc::CursorShape::kHidden: return kInvisible;
    case pc::CursorShape::kNormal: return kVisible;
    case pc::CursorShape::kInsert:
    case pc::CursorShape::kBlock: return kVeryVisible;
  }
  return kVisible;
}

}  // namespace

// The pair table starts with a limit of 0 because COLOR_PAIRS has no usable value before
// start_color; Start replaces the table.
CursesPainter::CursesPainter(int terminal_colours, bool monochrome_wanted, bool unicode)
    : colours_(terminal_colours),
      monochrome_wanted_(monochrome_wanted),
      unicode_(unicode),
      pairs_(0, [](int pair, int fg, int bg) {
        init_pair(static_cast<short>(pair), static_cast<short>(fg), static_cast<short>(bg));
      }) {}

void CursesPainter::Start() {
  int max_pairs = 0;
  // The order matters: start_color must succeed before COLOR_PAIRS is read. If a test fails,
  // max_pairs stays 0 and colours_ is cleared below, so ChooseRendering is told of no colours.
  if (!monochrome_wanted_ && has_colors() && start_color() == OK) max_pairs = COLOR_PAIRS;
  pairs_ = PairTable(max_pairs, [](int pair, int fg, int bg) {
    init_pair(static_cast<short>(pair), static_cast<short>(fg), static_cast<short>(bg));
  });
  if (max_pairs == 0) colours_ = 0;
  Invalidate();
}

void CursesPainter::Invalidate() {
  valid_ = false;
  // No visibility has the value -1, so the next PlaceCursor is sure to call curs_set.
  cursor_visibility_ = -1;
  notice_.reset();
}

void CursesPainter::DrawCell(int row, int col, pc::Cell cell, bool blink, Rendering rendering) {
  const CellStyle style = StyleFor(cell.attr, blink, rendering);
  attr_t attrs = A_NORMAL;
  if (style.bold) attrs |= A_BOLD;
  if (style.blink) attrs |= A_BLINK;
  if (style.underline) attrs |= A_UNDERLINE;
  if (style.reverse) attrs |= A_REVERSE;
  short pair = 0;
  // Mono rendering stays on pair 0, the terminal's default colours, and differs by attributes
  // alone.
  if (rendering != Rendering::kMono) {
    pair = static_cast<short>(
        pairs_.PairFor(CursesColour(style.fg, rendering), CursesColour(style.bg, rendering)));
  }
  // A hidden cell is drawn as a blank but keeps its attributes and colour pair, so its background
  // still shows.
  const Glyph glyph = style.hidden ? Glyph{' ', false} : GlyphFor(cell.ch, unicode_);
  if (glyph.acs) attrs |= A_ALTCHARSET;
  const wchar_t text[2] = {static_cast<wchar_t>(glyph.code), L'\0'};
  cchar_t cc{};
  setcchar(&cc, text, attrs, pair, nullptr);
  mvwadd_wch(stdscr, row - 1, col - 1, &cc);
}

void CursesPainter::PlaceCursor(const pc::Screen& screen, int top, int height) {
  const int line = screen.cursor_row() - top + 1;
  // A cursor outside the view (only a hidden one can be) is not shown.
  const int visibility =
      line < 1 || line > height ? kInvisible : CursorVisibility(screen.cursor_shape());
  if (visibility != cursor_visibility_) {
    // Some terminals' "very visible" cursor (tmux and screen: cvvis without
    // the part that shows the cursor) only makes a shown cursor taller, so
    // the cursor is shown first, on every terminal.
    if (visibility == kVeryVisible) curs_set(kVisible);
    curs_set(visibility);
    cursor_visibility_ = visibility;
  }
  // The clamp gives wmove a line inside the view even when the cursor lies outside it.
  wmove(stdscr, std::clamp(line, 1, height) - 1, screen.cursor_col() - 1);
}

void CursesPainter::Paint(const pc::Screen& screen, int top, int height) {
  if (notice_) {
    // Coming back from the notice: the whole terminal is ours to redraw.
    werase(stdscr);
    // This has to come before the checks below: it clears valid_, which forces a full redraw, and
    // resets notice_, so the erase happens once.
    Invalidate();
  }
  const Rendering rendering = ChooseRendering(screen.video_mode(), colours_, monochrome_wanted_);
  const std::size_t cells =
      static_cast<std::size_t>(screen.rows()) * std::size_t{pc::Screen::kColumns};
  const bool same_view = top == top_ && height == height_;
  // Returning here also skips PlaceCursor. No cursor change is lost, since moving or reshaping the
  // cursor raises the screen's generation.
  if (valid_ && same_view && generation_ == screen.generation() && blink_ == screen.blink() &&
      rendering_ == rendering && shown_.size() == cells) {
    return;
  }
  // What was drawn is kept by PC row, so a view that moves draws every line.
  const bool all = !valid_ || !same_view || blink_ != screen.blink() || rendering_ != rendering ||
                   shown_.size() != cells;
  shown_.resize(cells);
  // The view may extend below the PC screen: with top 20, height 10 and 25 rows, drawing stops at
  // row 25.
  const int last = std::min(top + height - 1, screen.rows());
  for (int row = top; row <= last; ++row) {
    for (int col = 1; col <= pc::Screen::kColumns; ++col) {
      const pc::Cell cell = screen.At(row, col);
      pc::Cell& shown =
          shown_[static_cast<std::size_t>((row - 1) * pc::Screen::kColumns + col - 1)];
      if (!all && shown == cell) continue;
      DrawCell(row - top + 1, col, cell, screen.blink(), rendering);
      shown = cell;
    }
  }
  top_ = top;
  height_ = height;
  valid_ = true;
  generation_ = screen.generation();
  blink_ = screen.blink();
  rendering_ = rendering;
  PlaceCursor(screen, top, height);
}

void CursesPainter::PaintNotice(int columns, int lines, int needed_lines, bool asking) {
  const NoticeShown wanted{columns, lines, asking};
  // The notice already stands on the terminal, so erasing and redrawing it is skipped.
  if (notice_ && *notice_ == wanted) return;
  werase(stdscr);
  for (const NoticeLine& line : TooSmallNotice(columns, lines, needed_lines, asking)) {
    mvwaddnstr(stdscr, line.row - 1, line.col - 1, line.text.c_str(),
               static_cast<int>(line.text.size()));
  }
  curs_set(kInvisible);
  cursor_visibility_ = kInvisible;
  // The erase wiped the cells that shown_ records, so they no longer count as drawn.
  valid_ = false;
  notice_ = wanted;
}

}  // namespace term
