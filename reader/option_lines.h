#pragma once

#include <vector>

#include "reader/settings.h"

namespace kwset {

// Applies the lines of the options section to the main record, each as its
// option screen takes it, then brings the options that depend on a changed
// one into line, as leaving that option on the screen does. A line whose
// value a rule would undo (two lines that contradict each other) is refused.
void ApplyOptionLines(const std::vector<Line>& lines, Settings& settings);

}  // namespace kwset
