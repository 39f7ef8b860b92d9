#pragma once

#include <vector>

#include "reader/settings.h"

namespace kwset {

// Applies the lines of both key sections to the command table: a command's
// name (or, for keys the keyboard installer does not offer, its code) and its
// primary and secondary key texts, in kwinfo's columns or separated by
// blanks. A cell whose sequence changes gets its changed mark, as an edit in
// the keyboard editor does. When any did, the whole table then passes the
// editor's conflict check and must fit the keyboard area; `heading` is the
// line a table that does not fit is reported at.
void ApplyKeyLines(const std::vector<Line>& offered, const std::vector<Line>& others,
                   const Line& heading, Settings& settings);

// True when the lines changed any key of the table.
bool KeysChanged(const Settings& settings);

}  // namespace kwset
