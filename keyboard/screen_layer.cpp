#include "keyboard/screen_layer.h"

#include <string>

#include "reader/line_text.h"

namespace keyboard {

AttributeSet AttributesForMode(int video_mode) {
  // Only the 80-column colour text mode gets the colour set; the black and
  // white modes of a colour adapter and the monochrome adapter keep the
  // monochrome one.
  return video_mode == pc::kModeColour80 ? kColourAttributes : kMonochromeAttributes;
}

ScreenLayer::ScreenLayer(pc::Pc& pc)
    : pc_(pc),
      attributes_(AttributesForMode(pc.screen.video_mode())),
      start_attribute_(pc.console.text_attr()) {}

void ScreenLayer::FastWrite(std::string_view text, int row, int column, std::uint8_t attr) {
  pc_.screen.Write(row, column, text, attr);
}

void ScreenLayer::ClearToEndOfRow(int row, int column, std::uint8_t attr) {
  if (column > pc::Screen::kColumns) return;
  FastWrite(std::string(static_cast<std::size_t>(81 - column), ' '), row, column, attr);
}

void ScreenLayer::WriteCentredRow(int row, std::uint8_t attr, std::string_view text) {
  ClearToEndOfRow(row, 1, attr);
  std::string_view shown = CutText(text, kMaxLineLength);
  FastWrite(shown, row, 41 - static_cast<int>(shown.size()) / 2, attr);
}

void ScreenLayer::SetConsoleColour(std::uint8_t attr) { pc_.console.SetTextAttr(attr); }

void ScreenLayer::ClearScreen() {
  // Always with blanks, whatever fill the rest of the program last chose.
  pc_.screen.Fill(pc_.console.window(), ' ', pc_.console.text_attr());
  pc_.console.GotoXY(1, 1);
}

void ScreenLayer::ResetScreen() {
  pc_.console.SetTextAttr(start_attribute_);
  ClearScreen();
}

}  // namespace keyboard
