#pragma once

#include <string_view>

#include "tools/kwset/settings.h"

namespace kwset {

// Applies a whole settings file to `settings.after`, section by section in
// the order their rules need (options first, since a new KWEXTED.CFG starts
// from them), and refuses into `settings.problems` every line that cannot be
// applied. With `utf8` the text is UTF-8, else code page 437.
void ApplySettingsText(std::string_view text, bool utf8, Settings& settings);

}  // namespace kwset
