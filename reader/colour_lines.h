#pragma once

#include <vector>

#include "reader/settings.h"

namespace kwset {

// Applies the lines of one colour table's section (the monochrome table, or
// with `colour` the colour table): each role's attribute in hex, 00 to FF.
void ApplyColourLines(const std::vector<Line>& lines, bool colour, Settings& settings);

}  // namespace kwset
