#pragma once

#include <string_view>

#include "reader/settings.h"

namespace kwset {

// Applies a whole settings file to `settings.after`, section by section in
// the order their rules need (options first, since a new KWEXTED.CFG starts
// from them), and refuses into `settings.problems` every line that cannot be
// applied. The text is read by `settings.codec`, which must be set.
void ApplySettingsText(std::string_view text, Settings& settings);

}  // namespace kwset
