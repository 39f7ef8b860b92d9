/*
 * Turns a pc::Screen into console cells: ToCells walks it row by row and ConsoleAttribute maps
 * each attribute byte for the current blink phase. AnyBlinking tells the caller whether that phase
 * matters at all.
 */
#include "platform/wincon/console_cells.h"

#include "platform/dos/code_page_437.h"
#include "platform/termcore/cell_style.h"

namespace wincon {

WORD ConsoleAttribute(std::uint8_t attr, bool blink_enabled, bool blink_off_phase,
                      bool monochrome) {
  if (monochrome) {
    const term::CellStyle style = term::StyleFor(attr, blink_enabled, term::Rendering::kMono);
    if (style.hidden || (style.blink && blink_off_phase)) return 0x00;
    if (style.reverse) return 0x70;
    WORD look = style.bold ? 0x0F : 0x07;
    if (style.underline) look |= COMMON_LVB_UNDERSCORE;
    return look;
  }
  if (!blink_enabled) return attr;
  WORD look = attr & 0x7F;
  // Copies the background into the character's colour: 0x9E loses bit 7 to become 0x1E, then 0x11
  // in the off phase.
  if ((attr & 0x80) != 0 && blink_off_phase) look = (look & 0x70) | ((look >> 4) & 0x07);
  return look;
}

bool AnyBlinking(const pc::Screen& screen) {
  // With blinking disabled, bit 7 is only a bright background.
  if (!screen.blink()) return false;
  for (int row = 1; row <= screen.rows(); ++row) {
    for (int col = 1; col <= pc::Screen::kColumns; ++col) {
      if ((screen.At(row, col).attr & 0x80) != 0) return true;
    }
  }
  return false;
}

void ToCells(const pc::Screen& screen, bool monochrome, bool blink_off_phase,
             std::vector<CHAR_INFO>& cells) {
  // The caller's vector is reused between draws; 25 rows need 2000 cells.
  cells.resize(static_cast<std::size_t>(screen.rows() * pc::Screen::kColumns));
  std::size_t i = 0;
  for (int row = 1; row <= screen.rows(); ++row) {
    for (int col = 1; col <= pc::Screen::kColumns; ++col, ++i) {
      const pc::Cell cell = screen.At(row, col);
      cells[i].Char.UnicodeChar = static_cast<WCHAR>(dos::Cp437ToUnicode(cell.ch));
      cells[i].Attributes =
          ConsoleAttribute(cell.attr, screen.blink(), blink_off_phase, monochrome);
    }
  }
}

}  // namespace wincon
