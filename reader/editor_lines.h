#pragma once

#include <vector>

#include "reader/settings.h"

namespace kwset {

// Applies the lines of the external editor section to the KWEXTED.CFG
// record, each as the setup's field takes it, then the swap rules for every
// changed field, as leaving it on the setup screen does. Without a
// KWEXTED.CFG the record starts as a first setup proposes it, from the main
// record as the lines left it; one that cannot be read is refused at
// `heading`.
void ApplyEditorLines(const std::vector<Line>& lines, const Line& heading, Settings& settings);

}  // namespace kwset
