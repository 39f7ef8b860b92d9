/*
 * Turns UTF-8 help text into glyphs, each one code page 437 byte with its style, cross reference
 * index and hard-blank flag. MarkupLine walks a line once, sending braces to Tag, expanding tabs
 * and passing other characters through DecodeUtf8 and AddCodePoint. Open markup lives in the
 * caller's MarkupState, so a paragraph must feed its lines in order with one state and call
 * CheckClosed at its end. ParseMarkupLine and PlainText use a fresh state of their own. Bad input
 * ends in a SourceError that carries the source place.
 */
#include "tools/help_compiler/help_markup.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/dos/code_page_437.h"
#include "platform/helpfile/help_format.h"

namespace help_compiler {
namespace {

namespace hf = toolkit::help_format;

constexpr int kTabStop = 8;

// Decodes the UTF-8 sequence at `at`; nullopt for a malformed one.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& at) {
  // The high bits of the first byte tell how many bytes follow. `at` moves only on success, and
  // the caller must make sure it is inside the text.
  const auto lead = static_cast<unsigned char>(text[at]);
  int extra = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07u;
  } else {
    return std::nullopt;
  }
  if (at + static_cast<std::size_t>(extra) >= text.size()) return std::nullopt;
  for (int i = 1; i <= extra; ++i) {
    const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    // Each following byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
    cp = (cp << 6) | (next & 0x3Fu);
  }
  // Overlong forms and surrogates are not characters.
  static constexpr char32_t kLowest[] = {0, 0x80, 0x800, 0x10000};
  // kLowest is indexed by the number of following bytes: C0 80 decodes to 0 with one such byte, is
  // below 0x80 and is refused.
  if (cp < kLowest[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return std::nullopt;
  at += static_cast<std::size_t>(extra) + 1;
  return cp;
}

std::string CodePointName(char32_t cp) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
  return buffer;
}

// One source line's markup, read on from the state the line before left.
class MarkupLine {
 public:
  MarkupLine(const SourcePlace& where, std::vector<RefTarget>& refs, MarkupState& state,
             int start_column, bool markup = true)
      : where_(where), refs_(refs), state_(state), start_column_(start_column), markup_(markup) {}

  std::vector<Glyph> Parse(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
      if (markup_ && text[at] == '{') {
        // A doubled brace stands for one literal '{'. A '}' outside a tag needs no doubling, since
        // it is only looked for after a '{'.
        if (at + 1 < text.size() && text[at + 1] == '{') {
          Add('{');
          at += 2;
          continue;
        }
        // A tag itself must end on its own line, even where the style or reference it opens runs
        // on.
        std::size_t close = text.find('}', at);
        if (close == std::string_view::npos) Fail("unclosed markup: '{' without '}'");
        Tag(text.substr(at + 1, close - at - 1));
        at = close + 1;
        continue;
      }
      if (text[at] == '\t') {
        // Glyphs are one cell each, so their count gives the column. At column 2 a tab adds 6
        // blanks, at column 8 it adds a full 8.
        const int column = start_column_ + static_cast<int>(glyphs_.size());
        for (int n = kTabStop - column % kTabStop; n > 0; --n) Add(' ');
        ++at;
        continue;
      }
      std::optional<char32_t> cp = DecodeUtf8(text, at);
      if (!cp) Fail("not valid UTF-8");
      AddCodePoint(*cp);
    }
    return std::move(glyphs_);
  }

 private:
  [[noreturn]] void Fail(const std::string& message) const { throw SourceError(where_, message); }

  void Add(std::uint8_t ch, bool hard = false) {
    // Blanks inside a cross reference become hard, so that filling a paragraph never splits the
    // reference over two lines.
    const bool in_ref = state_.ref >= 0;
    glyphs_.push_back({.ch = ch,
                       .style = state_.style,
                       .ref = state_.ref,
                       .hard = hard || (in_ref && ch == ' ')});
    if (in_ref) ++state_.ref_glyphs;
  }

  void AddCodePoint(char32_t cp) {
    // Tabs never get here, because Parse has expanded them already.
    if (cp < 0x20 || cp == 0x7F) Fail("control character " + CodePointName(cp) + " in help text");
    int byte = dos::UnicodeToCp437(cp);
    if (byte < 0) Fail("character " + CodePointName(cp) + " has no code page 437 form");
    const auto b = static_cast<std::uint8_t>(byte);
    // Layout later writes attribute switches between the text bytes, so a character with the same
    // byte value could not be told from a switch.
    if (hf::IsAttributeSwitch(b) || b == hf::kLineBreak || b == 0) {
      Fail("character " + CodePointName(cp) + " would act as a control byte in the help file");
    }
    // A no-break space is the help file's hard blank already.
    Add(b, b == hf::kHardBlank);
  }

  // Only one style or reference can be open at a time, which is why MarkupState needs a single
  // opened_line and closing a style can go straight back to normal.
  void RefuseNesting(std::string_view name) const {
    if (state_.open()) {
      Fail("{" + std::string(name) + "} inside " + state_.OpenName() + ": close it first");
    }
  }

  void Open(Style style, std::string_view name) {
    RefuseNesting(name);
    state_.style = style;
    state_.opened_line = where_.line;
  }

  void Close(Style style, std::string_view name) {
    if (state_.style != style || state_.ref >= 0) {
      Fail("{/" + std::string(name) + "} without {" + std::string(name) + "}");
    }
    state_.style = Style::kNormal;
  }

  void Tag(std::string_view tag) {
    if (tag == "em") return Open(Style::kEmphasis, tag);
    if (tag == "key") return Open(Style::kKey, tag);
    if (tag == "/em") return Close(Style::kEmphasis, "em");
    if (tag == "/key") return Close(Style::kKey, "key");
    if (tag == "_") return Add(hf::kHardBlank, true);
    if (tag.starts_with("see ")) {
      std::string_view number = tag.substr(4);
      int target = ParseTopicNumber(number);
      if (target < 0) Fail("bad topic number \"" + std::string(number) + "\" in {see}");
      RefuseNesting("see");
      // The index is taken before the push, so it names the entry added just below. `refs` must
      // therefore outlive this line and keep its order.
      state_.ref = static_cast<int>(refs_.size());
      state_.ref_glyphs = 0;
      state_.opened_line = where_.line;
      refs_.push_back({target, where_.line});
      return;
    }
    if (tag == "/see") {
      if (state_.ref < 0) Fail("{/see} without {see}");
      // Only cells made by Add count. The blank a caller puts in for a line end does not, so a
      // reference holding nothing but a line break is empty too.
      if (state_.ref_glyphs == 0) Fail("empty cross reference");
      state_.ref = -1;
      return;
    }
    Fail("unknown markup {" + std::string(tag) + "}");
  }

  SourcePlace where_;
  std::vector<RefTarget>& refs_;
  MarkupState& state_;
  int start_column_;
  bool markup_;
  std::vector<Glyph> glyphs_;
};

}  // namespace

std::string MarkupState::OpenName() const {
  if (ref >= 0) return "{see}";
  return style == Style::kEmphasis ? "{em}" : "{key}";
}

std::vector<Glyph> ParseMarkup(std::string_view utf8, const SourcePlace& where,
                               std::vector<RefTarget>& refs, MarkupState& state, int start_column) {
  return MarkupLine(where, refs, state, start_column).Parse(utf8);
}

std::vector<Glyph> ParseMarkupLine(std::string_view utf8, const SourcePlace& where,
                                   std::vector<RefTarget>& refs) {
  MarkupState state;
  std::vector<Glyph> glyphs = ParseMarkup(utf8, where, refs, state);
  if (state.open()) {
    throw SourceError(where, "unclosed " + state.OpenName() + " at end of line");
  }
  return glyphs;
}

// Reports the line where the markup was opened, not the line where the paragraph ended.
void CheckClosed(const MarkupState& state, std::string_view file) {
  if (!state.open()) return;
  throw SourceError({file, state.opened_line},
                    "unclosed " + state.OpenName() + " at end of paragraph");
}

std::string PlainText(std::string_view utf8, const SourcePlace& where) {
  std::vector<RefTarget> no_refs;
  MarkupState state;
  std::string bytes;
  // With markup off no tag is read, so no reference can be opened and `no_refs` stays empty.
  for (const Glyph& g : MarkupLine(where, no_refs, state, 0, false).Parse(utf8)) {
    bytes += static_cast<char>(g.ch);
  }
  return bytes;
}

int ParseTopicNumber(std::string_view text) {
  // Five digits at most keep the value within 99999, so from_chars cannot overflow. Leading zeros
  // count as digits: "00012" is 12, "000012" is refused.
  if (text.empty() || text.size() > 5) return -1;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
  }
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value >= 1 && value <= 65535 ? value : -1;
}

}  // namespace help_compiler
