/*
 * Reads help sources line by line into numbered topics and hands them over once their cross
 * references are checked. AddSource sorts out comments, directives and text, and feeds the text to
 * a TopicBuilder, which gathers paragraph glyphs and lays them out into the current CompiledTopic
 * when the paragraph ends. A topic enters `topics_` when the next @topic line or the end of the
 * source closes it. Finish comes after the last AddSource, since a reference may point to a topic
 * in a later source.
 */
#include "tools/help_compiler/help_source.h"

#include <optional>

#include "platform/helpfile/help_format.h"
#include "tools/help_compiler/help_layout.h"
#include "tools/help_compiler/help_markup.h"

namespace help_compiler {
namespace {

namespace hf = toolkit::help_format;

constexpr std::string_view kTopicDirective = "@topic";
constexpr std::string_view kNoIndexDirective = "@noindex";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view TrimRight(std::string_view s) {
  // Dropping '\r' lets CRLF sources through, as the markup parser refuses control characters. It
  // also makes a line of nothing but blanks count as empty.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

// The columns taken by leading blanks and tabs.
int IndentOf(std::string_view line, std::size_t& text_start) {
  int column = 0;
  std::size_t i = 0;
  for (; i < line.size(); ++i) {
    if (line[i] == ' ') {
      ++column;
    } else if (line[i] == '\t') {
      // Goes to the next multiple of 8, the same stops ParseMarkup uses: a blank and then a tab
      // give 1 + 7 = 8.
      column += 8 - column % 8;
    } else {
      break;
    }
  }
  text_start = i;
  return column;
}

// The text of one topic while its source is read: paragraphs are gathered and
// laid out when they end.
class TopicBuilder {
 public:
  TopicBuilder(CompiledTopic& topic, int width) : topic_(topic), width_(width) {}

  void Blank() {
    // The paragraph is laid out first, so that the test below sees its lines. Blank lines before
    // any text are dropped.
    EndParagraph();
    if (!topic_.lines.empty()) topic_.lines.emplace_back();
  }

  void Verbatim(std::string_view text, const SourcePlace& where) {
    // Ends the running paragraph first, which keeps the lines in source order and refuses markup
    // left open across a verbatim line.
    EndParagraph();
    std::vector<Glyph> glyphs = ParseMarkupLine(text, where, written_);
    PlaceVerbatim(glyphs, width_, written_, where, topic_);
  }

  void Text(std::string_view line, const SourcePlace& where) {
    std::size_t start = 0;
    const int indent = IndentOf(line, start);
    std::string_view text = line.substr(start);
    // Each "- " line starts a paragraph of its own, even straight after another one. With an
    // indent of 2, its further lines hang at 4, under the item's text.
    const bool list_item = text.starts_with("- ");
    if (list_item || !in_paragraph_) {
      EndParagraph();
      in_paragraph_ = true;
      indent_ = indent;
      hanging_ = list_item ? indent + 2 : indent;
      where_ = where;
    } else {
      // The line end becomes a blank, in whatever markup runs across it.
      paragraph_.push_back(
          {.ch = ' ', .style = markup_.style, .ref = markup_.ref, .hard = markup_.ref >= 0});
    }
    // The line's own indent sets where its tabs count from, but on a continuation line it adds no
    // blanks to the paragraph.
    std::vector<Glyph> glyphs = ParseMarkup(text, where, written_, markup_, indent);
    paragraph_.insert(paragraph_.end(), glyphs.begin(), glyphs.end());
  }

  void Finish() {
    EndParagraph();
    while (!topic_.lines.empty() && topic_.lines.back().empty()) topic_.lines.pop_back();
  }

 private:
  void EndParagraph() {
    if (!in_paragraph_) return;
    // Must come before the layout and the reset, so the next paragraph starts with no markup open.
    CheckClosed(markup_, where_.file);
    FillParagraph(paragraph_, indent_, hanging_, width_, written_, where_, topic_);
    paragraph_.clear();
    in_paragraph_ = false;
  }

  CompiledTopic& topic_;
  int width_;
  // Glyphs hold indexes into this list, so entries must keep their places while a paragraph waits
  // for its layout.
  std::vector<RefTarget> written_;
  std::vector<Glyph> paragraph_;
  MarkupState markup_;
  bool in_paragraph_ = false;
  int indent_ = 0;
  int hanging_ = 0;
  SourcePlace where_;
};

}  // namespace

void HelpCompiler::AddSource(std::string_view file_name, std::string_view text) {
  // Left in place, the mark would hide the '@' of the first line, which would then be taken for
  // text.
  if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
  CompiledTopic current;
  std::optional<TopicBuilder> builder;
  bool just_started = false;
  auto close_topic = [&] {
    if (!builder) return;
    builder->Finish();
    if (current.lines.empty()) {
      throw SourceError({file_name, current.line},
                        "topic " + std::to_string(current.number) + " has no text");
    }
    const int number = current.number;
    // `current` is moved from here and then replaced by a fresh topic. The builder refers to
    // `current`, so it is finished before the move and dropped after it.
    topics_.emplace(number, std::move(current));
    current = CompiledTopic{};
    builder.reset();
  };

  int line_number = 0;
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = TrimRight(text.substr(at, end - at));
    const bool last = end == text.size();
    at = end + 1;
    ++line_number;
    // A final newline leaves one empty piece after it, which is not a line of the source.
    if (last && raw.empty()) break;
    const SourcePlace where{file_name, line_number};

    // Comments count only in the first column. They neither end a paragraph nor come between
    // @topic and @noindex.
    if (raw.starts_with('#')) continue;
    if (raw.starts_with('@')) {
      std::string_view word = raw.substr(0, raw.find_first_of(" \t"));
      if (word == kTopicDirective) {
        // Closing first puts the topic before into `topics_`, so the duplicate check below finds
        // repeats within this source as well.
        close_topic();
        std::string_view rest = TrimLeft(raw.substr(word.size()));
        std::string_view number_text = rest.substr(0, rest.find_first_of(" \t"));
        const int number = ParseTopicNumber(number_text);
        if (number < 0) {
          throw SourceError(where, "bad topic number \"" + std::string(number_text) + "\"");
        }
        if (auto it = topics_.find(number); it != topics_.end()) {
          throw SourceError(where, "duplicate topic " + std::to_string(number) +
                                       " (first defined at " + it->second.file + ":" +
                                       std::to_string(it->second.line) + ")");
        }
        std::string_view title = TrimLeft(rest.substr(number_text.size()));
        if (title.empty()) {
          throw SourceError(where, "topic " + std::to_string(number) + " has no title");
        }
        current.number = number;
        current.file = std::string(file_name);
        current.line = line_number;
        // The title is now one byte per character, so its size is the width to compare; in UTF-8
        // an accented letter would count twice.
        current.title = PlainText(title, where);
        if (static_cast<int>(current.title.size()) > hf::kMaxTitleLength) {
          throw SourceError(where, "title is " + std::to_string(current.title.size()) +
                                       " characters long; the topic index shows " +
                                       std::to_string(hf::kMaxTitleLength));
        }
        builder.emplace(current, width_);
        just_started = true;
        continue;
      }
      if (word == kNoIndexDirective) {
        if (!just_started) throw SourceError(where, "@noindex must follow its @topic line");
        current.listed = false;
        continue;
      }
      throw SourceError(where, "unknown directive " + std::string(word));
    }
    // Any line other than a comment or a directive ends the stretch where @noindex may stand, a
    // blank one included.
    just_started = false;
    if (!builder) {
      if (raw.empty()) continue;
      throw SourceError(where, "text before the first @topic");
    }
    if (raw.empty()) {
      builder->Blank();
    } else if (raw.starts_with('|')) {
      std::string_view rest = raw.substr(1);
      // One blank after the bar is a separator; further ones belong to the text.
      if (rest.starts_with(' ')) rest.remove_prefix(1);
      builder->Verbatim(rest, where);
    } else {
      builder->Text(raw, where);
    }
  }
  close_topic();
}

}  // namespace help_compiler

namespace help_compiler {

std::vector<CompiledTopic> HelpCompiler::Finish() {
  std::vector<CompiledTopic> topics;
  for (auto& [number, topic] : topics_) {
    // The references are all checked before any topic is moved out, so a throw here leaves
    // `topics_` whole. A reference keeps only its line number, and the file comes from its topic.
    for (const RefTarget& ref : topic.ref_targets) {
      if (!topics_.contains(ref.target)) {
        throw SourceError({topic.file, ref.source_line},
                          "cross reference to unknown topic " + std::to_string(ref.target));
      }
    }
  }
  for (auto& [number, topic] : topics_) topics.push_back(std::move(topic));
  topics_.clear();
  return topics;
}

}  // namespace help_compiler
