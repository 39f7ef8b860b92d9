#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/help_compiler/help_topic.h"

namespace help_compiler {

// The markup still open at the end of a source line. A paragraph's lines are
// read one after another with the same state, so a style or a cross reference
// may run on to the next line of its paragraph.
struct MarkupState {
  Style style = Style::kNormal;
  int ref = -1;                // the open cross reference, -1 for none
  std::size_t ref_glyphs = 0;  // cells inside it so far
  int opened_line = 0;         // where the open markup began
  bool open() const { return style != Style::kNormal || ref >= 0; }
  // "{em}", "{key}" or "{see}".
  std::string OpenName() const;
};

// Turns one source line (UTF-8, markup in braces) into screen cells in code
// page 437, starting in and updating `state`. Cross references opened on the
// line are appended to `refs` and the glyphs carry their index. Tabs advance
// to the next multiple of 8 cells, counted from `start_column`. Throws
// SourceError for bad markup, characters without a code page 437 form and
// bytes that would act as control codes.
std::vector<Glyph> ParseMarkup(std::string_view utf8, const SourcePlace& where,
                               std::vector<RefTarget>& refs, MarkupState& state,
                               int start_column = 0);

// The same for a line that stands alone: its markup must close on it.
std::vector<Glyph> ParseMarkupLine(std::string_view utf8, const SourcePlace& where,
                                   std::vector<RefTarget>& refs);

// Throws when markup is left open where a paragraph ends.
void CheckClosed(const MarkupState& state, std::string_view file);

// Converts plain text (no markup: braces are braces) to code page 437 with
// the same character checks as ParseMarkup.
std::string PlainText(std::string_view utf8, const SourcePlace& where);

// Parses a topic number: decimal digits only, 1 to 65535; -1 otherwise.
int ParseTopicNumber(std::string_view text);

}  // namespace help_compiler
