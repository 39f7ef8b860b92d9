#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reader/settings.h"

namespace kwset {

// One section of the settings file: its heading line and the setting lines
// under it. Blank lines and comments (lines whose first character that is not
// a blank is "#") are left out.
struct Section {
  Line heading;
  std::vector<Line> lines;
};

// Splits the file into its lines and sections, each line read into code
// page 437 by `codec`, the way kwinfo wrote it for the user's character set.
// A line with bytes that are no glyph of it, and setting lines before the
// first heading, are refused into `problems`. kwinfo's paths section is left
// out whole, unread.
std::vector<Section> SplitSections(std::string_view file, const LocaleCodec& codec,
                                   std::vector<Problem>& problems);

}  // namespace kwset
