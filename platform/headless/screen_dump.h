#pragma once

#include <string>

#include "platform/pc/screen.h"

namespace headless {

// One screen row as UTF-8 text (all 80 columns, or `count` from `col`).
std::string Row(const pc::Screen& screen, int row, int col = 1, int count = 80);
// Rows from..to as UTF-8, joined with '\n', trailing blanks of each row kept.
std::string Rows(const pc::Screen& screen, int from, int to, int col = 1, int count = 80);
// A row with its trailing blanks removed.
std::string TrimmedRow(const pc::Screen& screen, int row);
// The attributes of a row as hex pairs, e.g. "30 30 07".
std::string Attributes(const pc::Screen& screen, int row, int col, int count);
// True when the text (CP437) appears somewhere on the row.
bool RowContains(const pc::Screen& screen, int row, const std::string& cp437_text);
// The first row (1-based) on which the CP437 text appears, or 0.
int FindRow(const pc::Screen& screen, const std::string& cp437_text);

}  // namespace headless
