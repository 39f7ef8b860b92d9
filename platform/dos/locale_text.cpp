#include "platform/dos/locale_text.h"

#include <cstring>

#include "platform/dos/charset_converter.h"
#include "platform/dos/code_page_437.h"

namespace dos {
namespace {

bool IsUtf8Name(std::string_view charset) { return charset == "UTF-8" || charset == "utf8"; }

// True when a terminal shows every byte of the converted glyph as text.
bool ShowsAsText(std::string_view bytes) {
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F || (b >= 0x80 && b <= 0x9F)) return false;
  }
  return !bytes.empty();
}

// The glyph of `byte` in the character set, or an empty text when the set
// lacks it or holds it only in a form unfit for a terminal.
std::string Converted(CharsetConverter& converter, std::uint8_t byte) {
  std::string glyph = converter.FromUtf8(Cp437ToUtf8(byte));
  return ShowsAsText(glyph) ? glyph : std::string();
}

}  // namespace

LocaleText LocaleText::FromLocale() { return ForCharset(HostCharsetName()); }

LocaleText LocaleText::ForCharset(std::string_view charset) {
  LocaleText text;
  text.utf8_ = IsUtf8Name(charset);
  text.charset_ = charset;
  CharsetConverter converter(text.utf8_ ? std::string_view() : charset);
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    std::string glyph;
    if (text.utf8_) {
      glyph = Cp437ToUtf8(byte);
    } else if (converter.usable()) {
      glyph = Converted(converter, byte);
    }
    if (glyph.empty() || glyph.size() > kMaxBytes)
      glyph = std::string(1, Cp437AsciiLookAlike(byte));
    std::memcpy(&text.bytes_[std::size_t{byte} * kMaxBytes], glyph.data(), glyph.size());
    text.length_[byte] = static_cast<std::uint8_t>(glyph.size());
  }
  return text;
}

std::string LocaleText::Convert(std::string_view cp437) const {
  std::string out;
  out.reserve(cp437.size());
  for (char c : cp437) out += Glyph(static_cast<std::uint8_t>(c));
  return out;
}

}  // namespace dos
