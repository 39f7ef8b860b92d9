#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/kwset/settings.h"

namespace kwset {

// One section of the settings file: its heading line and the setting lines
// under it. Blank lines and comments (lines whose first character that is not
// a blank is "#") are left out.
struct Section {
  Line heading;
  std::vector<Line> lines;
};

// Splits the file into its lines and sections. With `utf8` the file is read
// as UTF-8 and turned into code page 437, the way kwinfo writes it on a UTF-8
// locale; otherwise its bytes are code page 437 already. A line that is not
// UTF-8, or holds a character code page 437 does not have, and setting lines
// before the first heading are refused into `problems`.
std::vector<Section> SplitSections(std::string_view file, bool utf8,
                                   std::vector<Problem>& problems);

}  // namespace kwset
