#include "platform/dos/text_decoding.h"

#include <algorithm>
#include <cstdint>

namespace dos {
namespace {

constexpr std::string_view kUtf8Name = "UTF-8";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

std::string Upper(std::string_view text) {
  std::string upper;
  for (char c : text) upper += c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
  return upper;
}

bool IsUtf8Name(std::string_view charset) {
  const std::string name = Upper(charset);
  return name == "UTF-8" || name == "UTF8";
}

// The C library's name for plain ASCII, the set of the "C" locale, and its
// others: only these sets are ASCII and nothing more, on every host.
bool IsAsciiName(std::string_view charset) {
  const std::string name = Upper(charset);
  return name == "ANSI_X3.4-1968" || name == "ASCII" || name == "US-ASCII";
}

bool IsAscii(char c) { return static_cast<std::uint8_t>(c) < 0x80; }

std::string Hex(unsigned value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "0x";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) text += kDigits[(value >> shift) & 15];
  return text;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The length of the UTF-8 character at the start of `text`, or 0 when its
// bytes are no character: a stray continuation byte, a sequence cut short,
// an overlong form, a surrogate or a code point past U+10FFFF.
std::size_t Utf8CharacterLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

// The offset of the first byte of `text` that is no UTF-8, or npos.
std::size_t FirstBadUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    // Runs of ASCII, the common case, a byte at a time without the checks.
    if (static_cast<std::uint8_t>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    const std::size_t length = Utf8CharacterLength(text.substr(at));
    if (length == 0) return at;
    at += length;
  }
  return std::string_view::npos;
}

// Where the character after `before` (valid UTF-8) stands.
void PlaceAfter(std::string_view before, DecodedText& decoded) {
  const std::size_t line_start = before.rfind('\n') + 1;  // 0 when there is none
  decoded.line = 1 + static_cast<std::size_t>(std::ranges::count(before, '\n'));
  std::size_t characters = 0;
  for (char c : before.substr(line_start)) {
    if ((static_cast<std::uint8_t>(c) & 0xC0) != 0x80) ++characters;
  }
  decoded.column = characters + 1;
}

void ReadUtf8(std::string_view bytes, DecodedText& decoded) {
  const std::size_t bad = FirstBadUtf8(bytes);
  if (bad == std::string_view::npos) {
    decoded.text = std::string(bytes);
    return;
  }
  decoded.problem = "byte " + Hex(static_cast<std::uint8_t>(bytes[bad]), 2) + " is not text in " +
                    std::string(kUtf8Name);
  PlaceAfter(bytes.substr(0, bad), decoded);
}

void ReadUtf16(std::string_view bytes, bool little_endian, DecodedText& decoded) {
  const auto unit = [&](std::size_t at) {
    const auto first = static_cast<std::uint8_t>(bytes[at]);
    const auto second = static_cast<std::uint8_t>(bytes[at + 1]);
    return static_cast<char16_t>(little_endian ? first | second << 8 : first << 8 | second);
  };
  std::string utf8;
  utf8.reserve(bytes.size());
  std::size_t at = 0;
  for (; at + 1 < bytes.size(); at += 2) {
    const char16_t first = unit(at);
    if (first < 0xD800 || first > 0xDFFF) {
      AppendUtf8(utf8, first);
      continue;
    }
    const char16_t second = at + 3 < bytes.size() ? unit(at + 2) : 0;
    if (first > 0xDBFF || second < 0xDC00 || second > 0xDFFF) {
      decoded.problem = Hex(first, 4) + ", half a surrogate pair, is not text in " +
                        std::string(little_endian ? "UTF-16LE" : "UTF-16BE");
      PlaceAfter(utf8, decoded);
      return;
    }
    AppendUtf8(utf8, 0x10000 + ((char32_t{first} - 0xD800) << 10) + (char32_t{second} - 0xDC00));
    at += 2;
  }
  if (at < bytes.size()) {
    decoded.problem = "the file ends in the middle of a UTF-16 character";
    PlaceAfter(utf8, decoded);
    return;
  }
  decoded.text = std::move(utf8);
}

void ReadDefault(std::string_view bytes, std::string_view charset, DecodedText& decoded) {
  if (IsUtf8Name(charset)) {
    ReadUtf8(bytes, decoded);
    return;
  }
  // Text that is all ASCII reads the same in every set a host offers.
  const auto non_ascii = std::ranges::find_if_not(bytes, IsAscii);
  if (non_ascii == bytes.end()) {
    decoded.text = std::string(bytes);
    return;
  }
  std::string utf8;
  std::size_t bad = 0;
  if (IsAsciiName(charset)) {
    bad = static_cast<std::size_t>(non_ascii - bytes.begin());
    utf8 = std::string(bytes.substr(0, bad));
  } else if (HostCharsetToUtf8(charset, bytes, utf8, bad)) {
    decoded.text = std::string(bytes);
    return;
  }
  decoded.problem = "byte " + Hex(static_cast<std::uint8_t>(bytes[bad]), 2) + " is not text in " +
                    std::string(charset);
  PlaceAfter(utf8, decoded);
}

}  // namespace

DecodedText DecodeText(std::string_view bytes, std::string_view default_charset) {
  DecodedText decoded;
  if (bytes.starts_with(kUtf8Mark)) {
    decoded.encoding = TextEncoding::kUtf8;
    decoded.charset = kUtf8Name;
    ReadUtf8(bytes.substr(kUtf8Mark.size()), decoded);
  } else if (bytes.starts_with(kUtf16LeMark) || bytes.starts_with(kUtf16BeMark)) {
    const bool little_endian = bytes.starts_with(kUtf16LeMark);
    decoded.encoding = little_endian ? TextEncoding::kUtf16Le : TextEncoding::kUtf16Be;
    decoded.charset = kUtf8Name;
    ReadUtf16(bytes.substr(kUtf16LeMark.size()), little_endian, decoded);
  } else {
    decoded.charset = default_charset;
    ReadDefault(bytes, default_charset, decoded);
  }
  return decoded;
}

}  // namespace dos
