#pragma once

#include <vector>

#include "tools/help_compiler/help_topic.h"

namespace help_compiler {

// Fills a paragraph into lines of at most `width` cells: the first line starts
// after `indent` blanks, the lines after it after `hanging` blanks. Breaks only
// at plain blanks; a word wider than a line is cut, a cross reference that
// does not fit on one line is an error. `written` holds the targets of the
// cross references the glyphs point at.
void FillParagraph(const std::vector<Glyph>& glyphs, int indent, int hanging, int width,
                   const std::vector<RefTarget>& written, const SourcePlace& where,
                   CompiledTopic& topic);

// One line exactly as written; wider than `width` is an error.
void PlaceVerbatim(const std::vector<Glyph>& glyphs, int width,
                   const std::vector<RefTarget>& written, const SourcePlace& where,
                   CompiledTopic& topic);

}  // namespace help_compiler
