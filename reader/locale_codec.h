#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/locale_text.h"

namespace kwset {

// Reads back the code page 437 texts that dos::LocaleText wrote for the
// user's character set: every glyph's bytes stand for their CP437 byte. A
// glyph the character set lacks was written as its ASCII look-alike, which
// reads back as that ASCII character.
class LocaleCodec {
 public:
  explicit LocaleCodec(const dos::LocaleText& text);

  // The CP437 text shown as `shown`; nothing when some bytes are no glyph.
  std::optional<std::string> Read(std::string_view shown) const;

  // What a CP437 text comes back as after it is shown and read: the text
  // itself, but for the glyphs the character set lacks.
  std::string ShownAndRead(std::string_view cp437) const;

  const dos::LocaleText& text() const { return text_; }

 private:
  const dos::LocaleText& text_;
  // The glyphs by their first byte, each with its CP437 byte; the longest
  // first, so that a glyph is never taken for the start of a longer one.
  std::array<std::vector<std::pair<std::string, char>>, 256> glyphs_;
};

}  // namespace kwset
