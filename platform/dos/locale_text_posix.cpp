#include <iconv.h>
#include <langinfo.h>

#include <cstring>

#include "platform/dos/code_page_437.h"
#include "platform/dos/locale_text.h"

namespace dos {
namespace {

// What iconv_open gives for a pair of character sets it cannot convert.
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)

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
std::string Converted(iconv_t converter, std::uint8_t byte) {
  std::string utf8(Cp437ToUtf8(byte));
  char out[16];
  char* in_at = utf8.data();
  std::size_t in_left = utf8.size();
  char* out_at = out;
  std::size_t out_left = sizeof out;
  ::iconv(converter, nullptr, nullptr, nullptr, nullptr);  // the initial shift state
  if (::iconv(converter, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1) ||
      in_left != 0) {
    return {};
  }
  // A stateful set may need to shift back: that belongs to the glyph too.
  if (::iconv(converter, nullptr, nullptr, &out_at, &out_left) == static_cast<std::size_t>(-1)) {
    return {};
  }
  std::string glyph(out, static_cast<std::size_t>(out_at - out));
  return ShowsAsText(glyph) ? glyph : std::string();
}

}  // namespace

LocaleText LocaleText::FromLocale() {
  const char* codeset = ::nl_langinfo(CODESET);
  return ForCharset(codeset != nullptr ? codeset : "ANSI_X3.4-1968");
}

LocaleText LocaleText::ForCharset(std::string_view charset) {
  LocaleText text;
  text.utf8_ = IsUtf8Name(charset);
  iconv_t converter = kNoConverter;
  if (!text.utf8_) converter = ::iconv_open(std::string(charset).c_str(), "UTF-8");
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    std::string glyph;
    if (text.utf8_) {
      glyph = Cp437ToUtf8(byte);
    } else if (converter != kNoConverter) {
      glyph = Converted(converter, byte);
    }
    if (glyph.empty() || glyph.size() > kMaxBytes)
      glyph = std::string(1, Cp437AsciiLookAlike(byte));
    std::memcpy(&text.bytes_[std::size_t{byte} * kMaxBytes], glyph.data(), glyph.size());
    text.length_[byte] = static_cast<std::uint8_t>(glyph.size());
  }
  if (converter != kNoConverter) ::iconv_close(converter);
  return text;
}

std::string LocaleText::Convert(std::string_view cp437) const {
  std::string out;
  out.reserve(cp437.size());
  for (char c : cp437) out += Glyph(static_cast<std::uint8_t>(c));
  return out;
}

}  // namespace dos
