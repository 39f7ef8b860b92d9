#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/help_compiler/help_topic.h"

namespace help_compiler {

// Turns one source line (UTF-8, markup in braces) into screen cells in code
// page 437. Cross references opened on the line are appended to `refs` and the
// glyphs carry their index. Tabs advance to the next multiple of 8 cells,
// counted from `start_column`. Throws SourceError for bad markup, characters
// without a code page 437 form and bytes that would act as control codes.
std::vector<Glyph> ParseMarkup(std::string_view utf8, const SourcePlace& where,
                               std::vector<RefTarget>& refs, int start_column = 0);

// Converts plain text (no markup: braces are braces) to code page 437 with
// the same character checks as ParseMarkup.
std::string PlainText(std::string_view utf8, const SourcePlace& where);

// Parses a topic number: decimal digits only, 1 to 65535; -1 otherwise.
int ParseTopicNumber(std::string_view text);

}  // namespace help_compiler
