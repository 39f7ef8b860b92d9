#include "reader/locale_codec.h"

#include <algorithm>

namespace kwset {

LocaleCodec::LocaleCodec(const dos::LocaleText& text) : text_(text) {
  const auto add = [this](std::string glyph, int cp437) {
    auto& same_start = glyphs_[static_cast<std::uint8_t>(glyph.front())];
    if (std::any_of(same_start.begin(), same_start.end(),
                    [&](const auto& g) { return g.first == glyph; }))
      return;
    same_start.push_back({std::move(glyph), static_cast<char>(cp437)});
  };
  // ASCII stands for itself before any glyph that looks like it: 0x00 shows
  // as a blank, the look-alike of a corner is "+".
  for (int b = 0x20; b < 0x7F; ++b) add(std::string(1, static_cast<char>(b)), b);
  for (int b = 0; b <= 0xFF; ++b) {
    const std::string_view glyph = text.Glyph(static_cast<std::uint8_t>(b));
    if (!glyph.empty()) add(std::string(glyph), b);
  }
  for (auto& same_start : glyphs_) {
    std::stable_sort(same_start.begin(), same_start.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  }
}

std::optional<std::string> LocaleCodec::Read(std::string_view shown) const {
  std::string cp437;
  while (!shown.empty()) {
    const auto& same_start = glyphs_[static_cast<std::uint8_t>(shown.front())];
    // Mostly a character of its own (ASCII): nothing to compare.
    if (same_start.size() == 1 && same_start[0].first.size() == 1) {
      cp437 += same_start[0].second;
      shown.remove_prefix(1);
      continue;
    }
    const auto glyph = std::find_if(same_start.begin(), same_start.end(),
                                    [shown](const auto& g) { return shown.starts_with(g.first); });
    if (glyph == same_start.end()) return std::nullopt;
    cp437 += glyph->second;
    shown.remove_prefix(glyph->first.size());
  }
  return cp437;
}

std::string LocaleCodec::ShownAndRead(std::string_view cp437) const {
  // Printable ASCII is shown as itself and read back as itself.
  if (std::all_of(cp437.begin(), cp437.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
    return std::string(cp437);
  }
  return Read(text_.Convert(cp437)).value_or(std::string(cp437));
}

}  // namespace kwset
