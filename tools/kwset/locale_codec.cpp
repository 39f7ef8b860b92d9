/*
 * Turns text as the user's character set shows it back into code page 437 bytes, by a table of
 * glyph and byte pairs built once from the LocaleText.
 */
#include "tools/kwset/locale_codec.h"

#include <algorithm>

namespace kwset {

LocaleCodec::LocaleCodec(const dos::LocaleText& text) : text_(text) {
  // ASCII stands for itself before any glyph that looks like it: 0x00 shows
  // as a blank, the look-alike of a corner is "+".
  for (int b = 0x20; b < 0x7F; ++b)
    glyphs_.push_back({std::string(1, static_cast<char>(b)), static_cast<char>(b)});
  for (int b = 0; b <= 0xFF; ++b) {
    const std::string glyph(text.Glyph(static_cast<std::uint8_t>(b)));
    const bool known =
        std::ranges::any_of(glyphs_, [&](const auto& g) { return g.first == glyph; });
    // The first byte entered for a glyph keeps it, so "+" reads as 0x2B even where a corner is
    // shown as "+" too.
    if (!glyph.empty() && !known) glyphs_.push_back({glyph, static_cast<char>(b)});
  }
  // Longest first, so that a glyph which begins a longer one cannot match in its place.
  std::ranges::stable_sort(
      glyphs_, [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
}

std::optional<std::string> LocaleCodec::Read(std::string_view shown) const {
  std::string cp437;
  while (!shown.empty()) {
    const auto glyph = std::ranges::find_if(
        glyphs_, [shown](const auto& g) { return shown.starts_with(g.first); });
    // One unknown character refuses the whole text; an empty text reads as an empty string.
    if (glyph == glyphs_.end()) return std::nullopt;
    cp437 += glyph->second;
    shown.remove_prefix(glyph->first.size());
  }
  return cp437;
}

// Gives the bytes that are left after showing and reading back: a corner shown as "+" returns as
// 0x2B. Text that cannot be read back stays as it was.
std::string LocaleCodec::ShownAndRead(std::string_view cp437) const {
  return Read(text_.Convert(cp437)).value_or(std::string(cp437));
}

}  // namespace kwset
