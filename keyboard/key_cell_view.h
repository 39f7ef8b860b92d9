#pragma once

#include <cstdint>

#include "keyboard/screen_layer.h"
#include "reader/command_table.h"

namespace keyboard {

// Shows the cell's key text on the row in its columns (cut and blank-filled to
// the cell's width) and puts the cursor right after the text, at most one
// column past the cell's right edge.
void DrawCell(ScreenLayer& layer, const KeyCell& cell, int row, std::uint8_t attr);

// The attribute a cell is drawn in by its marks: conflict, else changed, else normal.
std::uint8_t CellAttribute(const AttributeSet& attributes, const KeyCell& cell);

}  // namespace keyboard
