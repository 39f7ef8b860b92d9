/*
 * Draws a text screen as SVG by appending to one string, back to front: the black picture, the
 * coloured background blocks, the characters row by row, and the cursor. The steps share InkOf,
 * which turns a cell's attribute into palette numbers for either kind of display. Cells count from
 * 1 and pixels from 0, hence the `- 1` in the positions.
 */
#include "tools/screenshots/screen_svg.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "platform/dos/code_page_437.h"
#include "platform/termcore/cell_style.h"

namespace screenshots {
namespace {

// The colour display's palette, by PC colour number.
constexpr std::array<std::string_view, 16> kPalette = {
    "#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
    "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF",
};

// Box-drawing glyphs of these fonts fill the whole cell at this size, so
// frames join up between rows.
constexpr std::string_view kFontStack =
    "'DejaVu Sans Mono','Cascadia Mono','Liberation Mono',Menlo,Consolas,monospace";
constexpr int kFontSize = 17;
// Leaves 4 of the cell's 20 pixels below the baseline for descenders.
constexpr int kBaseline = 16;  // from the top of the cell

// How one cell is drawn, in palette numbers.
struct Ink {
  int fg = 7;
  int bg = 0;
  bool underline = false;
  bool hidden = false;
  bool operator==(const Ink&) const = default;
};

// The two colours are later used as indexes into kPalette without a check, so they must stay
// within 0 to 15.
Ink InkOf(std::uint8_t attr, const pc::Screen& screen) {
  const term::Rendering rendering =
      screen.video_mode() == pc::kModeMono ? term::Rendering::kMono : term::Rendering::kColour16;
  const term::CellStyle style = term::StyleFor(attr, screen.blink(), rendering);
  Ink ink;
  // In monochrome the colours come from the style's flags, and reverse wins over bold: a cell with
  // both is 0 on 7, bold alone is 15 on 0.
  if (rendering == term::Rendering::kMono) {
    // The monochrome adapter's three looks: normal, bright and reverse.
    ink.fg = style.reverse ? 0 : style.bold ? 15 : 7;
    ink.bg = style.reverse ? 7 : 0;
    ink.underline = style.underline;
  } else {
    ink.fg = style.fg;
    ink.bg = style.bg;
  }
  ink.hidden = style.hidden;
  return ink;
}

// 0x00 and 0xFF show as empty cells in code page 437, just like the space.
bool IsBlank(std::uint8_t ch) { return ch == ' ' || ch == 0x00 || ch == 0xFF; }

// Characters with a meaning in markup become entities and the rest UTF-8. Quotes can stay as they
// are, since the result is used only between tags, never in an attribute.
void AppendEscaped(std::string& out, std::uint8_t ch) {
  switch (ch) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    default: out += dos::Cp437ToUtf8(ch);
  }
}

std::string Number(int value) { return std::to_string(value); }

void AppendRect(std::string& out, int x, int y, int width, int height, std::string_view fill) {
  out += "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(width) +
         "\" height=\"" + Number(height) + "\" fill=\"" + std::string(fill) + "\"/>\n";
}

// The backgrounds, one rectangle per block of one colour: a run of cells in
// a row, continued down over the rows that repeat it exactly. Black is the
// picture's own background.
void AppendBackgrounds(std::string& out, const pc::Screen& screen) {
  struct Block {
    int left, right, top, bottom, bg;
  };
  std::vector<Block> blocks;
  for (int row = 1; row <= screen.rows(); ++row) {
    int col = 1;
    while (col <= screen.columns()) {
      const int bg = InkOf(screen.At(row, col).attr, screen).bg;
      int end = col;
      while (end < screen.columns() && InkOf(screen.At(row, end + 1).attr, screen).bg == bg) ++end;
      if (bg != 0) {
        // A run joins a block only if the block ends in the row just above and has the same edges
        // and colour. Columns 5 to 10 in one colour on rows 3 to 5 make one rectangle; if row 4 is
        // a cell wider, they make three.
        auto above = std::find_if(blocks.begin(), blocks.end(), [&](const Block& b) {
          return b.bottom == row - 1 && b.left == col && b.right == end && b.bg == bg;
        });
        if (above != blocks.end()) {
          above->bottom = row;
        } else {
          blocks.push_back({col, end, row, row, bg});
        }
      }
      col = end + 1;
    }
  }
  out += "<g shape-rendering=\"crispEdges\">\n";
  for (const Block& b : blocks) {
    // Both edges belong to the block, hence the `+ 1`: columns 5 to 10 on rows 3 to 5 give x 40, y
    // 40, width 60 and height 60.
    AppendRect(out, (b.left - 1) * kCellWidth, (b.top - 1) * kCellHeight,
               (b.right - b.left + 1) * kCellWidth, (b.bottom - b.top + 1) * kCellHeight,
               kPalette[static_cast<std::size_t>(b.bg)]);
  }
  out += "</g>\n";
}

// The characters of one row: a <tspan> per run of one foreground, blanks at
// its ends left out, pinned to its columns so that no font can shift it.
void AppendText(std::string& out, const pc::Screen& screen, int row) {
  std::string spans;
  int col = 1;
  while (col <= screen.columns()) {
    const Ink ink = InkOf(screen.At(row, col).attr, screen);
    int end = col;
    // The background is left out of the comparison: it is already drawn, so a change of it alone
    // need not split the text.
    auto same = [&](int c) {
      const Ink other = InkOf(screen.At(row, c).attr, screen);
      return other.fg == ink.fg && other.underline == ink.underline && other.hidden == ink.hidden;
    };
    while (end < screen.columns() && same(end + 1)) ++end;
    int first = col;
    int last = end;
    while (first <= last && IsBlank(screen.At(row, first).ch)) ++first;
    while (last >= first && IsBlank(screen.At(row, last).ch)) --last;
    // In a run of nothing but blanks `first` has moved past `last`, and no span is written. Blanks
    // between characters stay in the span and hold their columns.
    if (first <= last && !ink.hidden) {
      // Two characters in columns 3 and 4 get x 20 and textLength 20, whatever the width of the
      // font's own glyphs.
      spans += "<tspan x=\"" + Number((first - 1) * kCellWidth) + "\" textLength=\"" +
               Number((last - first + 1) * kCellWidth) + "\" fill=\"" +
               std::string(kPalette[static_cast<std::size_t>(ink.fg)]) + "\"";
      if (ink.underline) spans += " text-decoration=\"underline\"";
      spans += ">";
      for (int c = first; c <= last; ++c) AppendEscaped(spans, screen.At(row, c).ch);
      spans += "</tspan>";
    }
    col = end + 1;
  }
  if (spans.empty()) return;
  // The y of a text element is its baseline, not its top: row 2 gives 20 + 16 = 36.
  out += "<text y=\"" + Number((row - 1) * kCellHeight + kBaseline) + "\">" + spans + "</text>\n";
}

// The cursor is a bar standing on the lower edge of its cell, in the cell's foreground colour.
// With the normal shape in row 1 it covers y 17 to 20.
void AppendCursor(std::string& out, const pc::Screen& screen) {
  int height = 0;
  switch (screen.cursor_shape()) {
    case pc::CursorShape::kHidden: return;
    case pc::CursorShape::kNormal: height = 3; break;
    case pc::CursorShape::kInsert: height = kCellHeight / 2; break;
    case pc::CursorShape::kBlock: height = kCellHeight; break;
  }
  const int row = screen.cursor_row();
  const int col = screen.cursor_col();
  // A cursor outside the screen draws nothing; the test has to come before At reads that cell.
  if (row < 1 || row > screen.rows() || col < 1 || col > screen.columns()) return;
  const Ink ink = InkOf(screen.At(row, col).attr, screen);
  AppendRect(out, (col - 1) * kCellWidth, row * kCellHeight - height, kCellWidth, height,
             kPalette[static_cast<std::size_t>(ink.fg)]);
}

}  // namespace

std::string ScreenToSvg(const pc::Screen& screen) {
  const int width = screen.columns() * kCellWidth;
  const int height = screen.rows() * kCellHeight;
  std::string out;
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(width) + "\" height=\"" +
         Number(height) + "\" viewBox=\"0 0 " + Number(width) + " " + Number(height) +
         "\" font-family=\"" + std::string(kFontStack) + "\" font-size=\"" + Number(kFontSize) +
         "\" xml:space=\"preserve\">\n";
  // AppendBackgrounds leaves out colour 0, so black cells show only because of this rectangle.
  AppendRect(out, 0, 0, width, height, kPalette[0]);
  AppendBackgrounds(out, screen);
  for (int row = 1; row <= screen.rows(); ++row) AppendText(out, screen, row);
  // Later elements cover earlier ones, so a block cursor hides the character under it.
  AppendCursor(out, screen);
  out += "</svg>\n";
  return out;
}

}  // namespace screenshots
