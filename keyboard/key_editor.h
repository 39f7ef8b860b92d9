#pragma once

#include "keyboard/screen_layer.h"
#include "reader/command_table.h"

namespace keyboard {

// The screen rows the command list takes: 22 display positions at a time.
inline constexpr int kFirstListRow = 4;
inline constexpr int kLastListRow = 25;
inline constexpr int kListRows = kLastListRow - kFirstListRow + 1;
// The top position when the last display position is on the last row.
inline constexpr int kLastTopPosition = 217;

// Rows 2 and 3 of the editor: the key line and the rule below it.
void DrawEditorKeyLine(ScreenLayer& layer);

// One list row: a separator's ruled line, or the command's name, "P:", its
// primary cell, "S:" and its secondary cell, the cells drawn by their marks.
void DrawListRow(ScreenLayer& layer, const CommandTable& table, int position, int row);

// The full-screen key editor: walks the display order, captures new
// sequences into the cells with Enter, "R" brings back the table as loaded,
// Esc leaves. Changes land in the table as they are made.
void RunKeyEditor(ScreenLayer& layer, CommandTable& table, const CommandTable& restore);

}  // namespace keyboard
