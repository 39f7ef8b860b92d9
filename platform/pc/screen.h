#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace pc {

// One character cell of the text screen: a CP437 character and its attribute
// (bits 0-3 foreground, 4-6 background, 7 blink or bright background).
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// A rectangle of the screen, 1-based and inclusive (columns left..right, rows top..bottom).
struct Rect {
  int left = 1;
  int top = 1;
  int right = 80;
  int bottom = 25;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

enum class CursorShape { kHidden, kNormal, kInsert, kBlock };

// The BIOS video modes the programs know: 0/1 40-column (black and white /
// colour), 2/3 80-column (black and white / colour), 7 monochrome adapter.
inline constexpr int kModeBw40 = 0;
inline constexpr int kModeColour40 = 1;
inline constexpr int kModeBw80 = 2;
inline constexpr int kModeColour80 = 3;
inline constexpr int kModeMono = 7;

// A saved rectangle of cells, put back with Screen::Restore.
struct SavedRect {
  Rect rect;
  std::vector<Cell> cells;
};

// The PC text screen: 80 columns by `rows` rows of cells, the cursor, the video
// mode and the blink switch. Rows and columns are 1-based. Writes outside the
// screen are clipped.
class Screen {
 public:
  static constexpr int kColumns = 80;

  explicit Screen(int rows = 25, int video_mode = kModeColour80);

  int rows() const { return rows_; }
  int columns() const { return kColumns; }
  Rect Whole() const { return {1, 1, kColumns, rows_}; }

  Cell At(int row, int col) const;
  void Put(int row, int col, std::uint8_t ch, std::uint8_t attr);
  // Writes the text from (row, col) on, running into the next rows as video
  // memory does; the cursor does not move.
  void Write(int row, int col, std::string_view text, std::uint8_t attr);
  // Writes the text keeping the attributes of the cells it covers.
  void WriteChars(int row, int col, std::string_view text);
  void Fill(const Rect& rect, std::uint8_t ch, std::uint8_t attr);
  // Changes the attributes of `count` cells from (row, col) on, keeping the characters.
  void SetAttributes(int row, int col, int count, std::uint8_t attr);

  SavedRect Save(const Rect& rect) const;
  void Restore(const SavedRect& saved);

  // Moves the lines of the rectangle up (a line deleted at `row`) or down (a
  // line inserted at `row`); the freed line is filled with blanks in `attr`.
  void DeleteLine(const Rect& rect, int row, std::uint8_t attr);
  void InsertLine(const Rect& rect, int row, std::uint8_t attr);

  void SetCursor(int row, int col);
  int cursor_row() const { return cursor_row_; }
  int cursor_col() const { return cursor_col_; }
  void SetCursorShape(CursorShape shape);
  CursorShape cursor_shape() const { return cursor_shape_; }

  int video_mode() const { return video_mode_; }
  void SetVideoMode(int mode);
  // The colour test: modes 0 and 2 and the monochrome mode 7 count as monochrome.
  bool IsColour() const;

  bool blink() const { return blink_; }
  void SetBlink(bool on);

  // Rises with every change, so a backend can skip redrawing an unchanged screen.
  std::uint64_t generation() const { return generation_; }

 private:
  bool Inside(int row, int col) const {
    return row >= 1 && row <= rows_ && col >= 1 && col <= kColumns;
  }
  Cell& Ref(int row, int col) {
    return cells_[static_cast<std::size_t>(row - 1) * std::size_t{kColumns} +
                  static_cast<std::size_t>(col - 1)];
  }
  const Cell& Ref(int row, int col) const {
    return cells_[static_cast<std::size_t>(row - 1) * std::size_t{kColumns} +
                  static_cast<std::size_t>(col - 1)];
  }

  int rows_;
  std::vector<Cell> cells_;
  int cursor_row_ = 1;
  int cursor_col_ = 1;
  CursorShape cursor_shape_ = CursorShape::kNormal;
  int video_mode_;
  bool blink_ = true;
  std::uint64_t generation_ = 0;
};

}  // namespace pc
