#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pc/screen.h"

namespace toolkit {

// The characters of a frame: corners, horizontal and vertical edges.
struct FrameChars {
  std::uint8_t top_left, bottom_left, top_right, bottom_right, horizontal, vertical;
};

// Double horizontal lines and single vertical lines, the frame of every window
// of the installer.
inline constexpr FrameChars kDoubleSingleFrame{0xD5, 0xD4, 0xB8, 0xBE, 0xCD, 0xB3};

// The attributes a window is drawn with.
struct Palette {
  std::uint8_t frame = 0x1F;     // frame lines
  std::uint8_t body = 0x1F;      // interior fill and plain text
  std::uint8_t title = 0x1E;     // title and edge notes
  std::uint8_t select = 0x70;    // highlighted item or current field
  std::uint8_t disabled = 0x17;  // items that cannot be chosen
  std::uint8_t hot = 0x1E;       // an item's hot letter
  std::uint8_t field = 0x1E;     // entry fields that are not current
};

// Draws a frame on the border of the rectangle.
void DrawFrame(pc::Screen& screen, const pc::Rect& rect, const FrameChars& chars,
               std::uint8_t attr);

// Writes a text centred on the top (or bottom) edge of the rectangle; a text
// longer than the inner width is cut to it. The text starts at column
// left + (inner width - length) / 2 + 1.
void DrawEdgeText(pc::Screen& screen, const pc::Rect& rect, std::string_view text,
                  std::uint8_t attr, bool bottom_edge = false);

// A vertical scroll bar on one column from row top to bottom: track 0xB0, the
// slider 0xB2 placed by position 0..total-1.
void DrawScrollBar(pc::Screen& screen, int column, int top, int bottom, int position, int total,
                   std::uint8_t attr);

// A framed window that saves the screen it covers when shown and puts it back
// when erased.
class Window {
 public:
  Window(pc::Rect rect, Palette palette, std::string title = {},
         FrameChars frame = kDoubleSingleFrame)
      : rect_(rect), palette_(palette), title_(std::move(title)), frame_(frame) {}

  const pc::Rect& rect() const { return rect_; }
  pc::Rect interior() const {
    return {rect_.left + 1, rect_.top + 1, rect_.right - 1, rect_.bottom - 1};
  }
  const Palette& palette() const { return palette_; }

  void SetTitle(std::string title) { title_ = std::move(title); }
  // A text centred on the bottom edge (empty for none).
  void SetFooter(std::string footer) { footer_ = std::move(footer); }

  // Saves the background (the first time), fills the interior and draws the frame.
  void Draw(pc::Screen& screen);
  // Redraws the frame, title and footer only.
  void DrawFrameOnly(pc::Screen& screen) const;
  // Puts the saved background back.
  void Erase(pc::Screen& screen);
  bool shown() const { return saved_.has_value(); }

 private:
  pc::Rect rect_;
  Palette palette_;
  std::string title_;
  std::string footer_;
  FrameChars frame_;
  std::optional<pc::SavedRect> saved_;
};

}  // namespace toolkit
