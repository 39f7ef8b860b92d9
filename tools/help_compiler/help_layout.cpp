#include "tools/help_compiler/help_layout.h"

#include <algorithm>
#include <string>

#include "platform/helpfile/help_format.h"

namespace help_compiler {
namespace {

namespace hf = toolkit::help_format;

std::uint8_t SwitchTo(Style style) {
  switch (style) {
    case Style::kEmphasis: return hf::kEmphasisOn;
    case Style::kKey: return hf::kKeyOn;
    case Style::kNormal: break;
  }
  return hf::kNormal;
}

// Appends one display line. Every line starts in the normal attribute, so an
// attribute that runs on past the end is closed here and reopened by the
// glyphs of the next line.
void EmitLine(const Glyph* begin, const Glyph* end, int indent,
              const std::vector<RefTarget>& written, CompiledTopic& topic) {
  std::string bytes(static_cast<std::size_t>(indent), ' ');
  Style style = Style::kNormal;
  int column = indent;
  int open_ref = -1;
  const int line = static_cast<int>(topic.lines.size());
  for (const Glyph* g = begin; g != end; ++g, ++column) {
    if (g->style != style) {
      bytes += static_cast<char>(SwitchTo(g->style));
      style = g->style;
    }
    if (g->ref != open_ref) {
      open_ref = g->ref;
      if (open_ref >= 0) {
        topic.refs.push_back({.line = line,
                              .column = column,
                              .width = 0,
                              .target = written[static_cast<std::size_t>(open_ref)].target});
        topic.ref_targets.push_back(written[static_cast<std::size_t>(open_ref)]);
      }
    }
    if (open_ref >= 0) ++topic.refs.back().width;
    bytes += static_cast<char>(g->ch);
  }
  if (style != Style::kNormal) bytes += static_cast<char>(hf::kNormal);
  topic.lines.push_back(std::move(bytes));
}

}  // namespace

void FillParagraph(const std::vector<Glyph>& glyphs, int indent, int hanging, int width,
                   const std::vector<RefTarget>& written, const SourcePlace& where,
                   CompiledTopic& topic) {
  if (std::max(indent, hanging) > width / 2) {
    throw SourceError(where, "text is indented too far to fill the help window");
  }
  // Words are the runs between breakable blanks.
  struct Word {
    const Glyph* begin;
    const Glyph* end;
    int width() const { return static_cast<int>(end - begin); }
  };
  std::vector<Word> words;
  const Glyph* p = glyphs.data();
  const Glyph* const last = glyphs.data() + glyphs.size();
  while (p != last) {
    while (p != last && p->BreaksHere()) ++p;
    const Glyph* start = p;
    while (p != last && !p->BreaksHere()) ++p;
    if (p != start) words.push_back({start, p});
  }

  std::vector<Glyph> line;
  int line_indent = indent;
  auto flush = [&] {
    EmitLine(line.data(), line.data() + line.size(), line_indent, written, topic);
    line.clear();
    line_indent = hanging;
  };
  for (Word word : words) {
    int room = width - line_indent;
    if (!line.empty() && static_cast<int>(line.size()) + 1 + word.width() > room) flush();
    room = width - line_indent;
    if (word.width() > room) {
      bool has_ref = std::any_of(word.begin, word.end, [](const Glyph& g) { return g.ref >= 0; });
      if (has_ref) throw SourceError(where, "cross reference text is wider than the help window");
      // A word wider than the window is cut into window-wide pieces.
      while (word.width() > width - line_indent) {
        if (!line.empty()) flush();
        const int piece = width - line_indent;
        line.assign(word.begin, word.begin + piece);
        word.begin += piece;
        flush();
      }
      if (word.width() == 0) continue;
    }
    // The blank between two words keeps the look of the blank that was there,
    // so a key name such as "Ctrl Enter" stays one coloured stretch.
    if (!line.empty()) line.push_back(word.begin[-1]);
    line.insert(line.end(), word.begin, word.end);
  }
  if (!line.empty()) flush();
}

void PlaceVerbatim(const std::vector<Glyph>& glyphs, int width,
                   const std::vector<RefTarget>& written, const SourcePlace& where,
                   CompiledTopic& topic) {
  if (static_cast<int>(glyphs.size()) > width) {
    throw SourceError(where, "verbatim line is " + std::to_string(glyphs.size()) +
                                 " columns wide; the help window shows " + std::to_string(width));
  }
  EmitLine(glyphs.data(), glyphs.data() + glyphs.size(), 0, written, topic);
}

}  // namespace help_compiler
