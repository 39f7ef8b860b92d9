#include "platform/dos/locale_text.h"

#include <cstring>

#include "platform/dos/charset_converter.h"
#include "platform/dos/code_page_437.h"

namespace dos {
namespace {

bool IsUtf8Name(std::string_view charset) { return charset == "UTF-8" || charset == "utf8"; }

// The bytes 0x80 to 0x9F that are controls where the text goes: all of them
// where C1 bytes may act whatever the set says, else those the set itself
// holds its C1 controls in (ISO 8859 does; CP437 and 850 hold letters there).
std::array<bool, 32> C1Controls(CharsetConverter& converter) {
  std::array<bool, 32> controls{};
  const bool all = C1BytesMayAct();
  for (int i = 0; i < 32; ++i) {
    const auto code = static_cast<char>(0x80 + i);
    // U+0080 + i in UTF-8: C2 80 to C2 9F.
    const char utf8[] = {'\xC2', code, '\0'};
    controls[static_cast<std::size_t>(i)] =
        all || converter.FromUtf8(std::string_view(utf8, 2)) == std::string(1, code);
  }
  return controls;
}

// True when a terminal shows every byte of the converted glyph as text.
bool ShowsAsText(std::string_view bytes, const std::array<bool, 32>& c1_controls) {
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F || (b >= 0x80 && b <= 0x9F && c1_controls[b - 0x80])) return false;
  }
  return !bytes.empty();
}

// The glyph of `byte` in the character set, or an empty text when the set
// lacks it or holds it only in a form unfit for a terminal.
std::string Converted(CharsetConverter& converter, std::uint8_t byte,
                      const std::array<bool, 32>& c1_controls) {
  std::string glyph = converter.FromUtf8(Cp437ToUtf8(byte));
  return ShowsAsText(glyph, c1_controls) ? glyph : std::string();
}

}  // namespace

LocaleText LocaleText::FromLocale() { return ForCharset(HostCharsetName()); }

LocaleText LocaleText::ForCharset(std::string_view charset) {
  LocaleText text;
  text.utf8_ = IsUtf8Name(charset);
  text.charset_ = charset;
  CharsetConverter converter(text.utf8_ ? std::string_view() : charset);
  const std::array<bool, 32> c1_controls = C1Controls(converter);
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    std::string glyph;
    if (text.utf8_) {
      glyph = Cp437ToUtf8(byte);
    } else if (converter.usable()) {
      glyph = Converted(converter, byte, c1_controls);
    }
    if (glyph.empty() || glyph.size() > kMaxBytes)
      glyph = std::string(1, Cp437AsciiLookAlike(byte));
    std::memcpy(&text.bytes_[std::size_t{byte} * kMaxBytes], glyph.data(), glyph.size());
    text.length_[byte] = static_cast<std::uint8_t>(glyph.size());
  }
  return text;
}

LocaleText LocaleText::CodePage437() {
  LocaleText text;
  text.charset_ = "CP437";
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    const char glyph = b < 0x20 || b == 0x7F ? Cp437AsciiLookAlike(byte) : static_cast<char>(b);
    text.bytes_[std::size_t{byte} * kMaxBytes] = glyph;
    text.length_[byte] = 1;
  }
  return text;
}

std::string LocaleText::Convert(std::string_view cp437) const {
  std::size_t size = 0;
  for (char c : cp437) size += length_[static_cast<std::uint8_t>(c)];
  // Each glyph is copied whole, kMaxBytes at a time, and the next one is
  // laid over its unused bytes: the room past the end takes the last one's.
  std::string out(size + kMaxBytes, '\0');
  char* to = out.data();
  for (char c : cp437) {
    const auto byte = static_cast<std::uint8_t>(c);
    std::memcpy(to, &bytes_[std::size_t{byte} * kMaxBytes], kMaxBytes);
    to += length_[byte];
  }
  out.resize(size);
  return out;
}

}  // namespace dos
