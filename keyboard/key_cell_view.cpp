#include "keyboard/key_cell_view.h"

#include <algorithm>
#include <string>

#include "reader/key_text.h"
#include "reader/line_text.h"

namespace keyboard {

void DrawCell(ScreenLayer& layer, const KeyCell& cell, int row, std::uint8_t attr) {
  const int width = cell.last_column - cell.first_column + 1;
  if (width <= 0) return;
  const std::string text = KeyText(cell.sequence);
  layer.FastWrite(
      PadRight(CutText(text, static_cast<std::size_t>(width)), static_cast<std::size_t>(width)),
      row, cell.first_column, attr);
  layer.pc().screen.SetCursor(row,
                              cell.first_column + std::min(width, static_cast<int>(text.size())));
}

std::uint8_t CellAttribute(const AttributeSet& attributes, const KeyCell& cell) {
  if (cell.conflict) return attributes.conflict;
  if (cell.changed) return attributes.changed;
  return attributes.normal;
}

}  // namespace keyboard
