/*
 * Rewrites a string in one pass from left to right, replacing control characters and copying the
 * rest. ASCII is settled by the byte alone; a higher byte is first tried as the start of a UTF-8
 * sequence, and only when that fails is it judged as a single byte. Each step consumes a whole
 * sequence or one byte.
 */
#include "platform/dos/visible_text.h"

namespace dos {
namespace {

// Length of the well-formed UTF-8 sequence at `at`, 0 when the bytes there
// are none (a single-byte character set, or a damaged sequence).
std::size_t Utf8Length(std::string_view text, std::size_t at, char32_t& code) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    // Rejects with `code` half filled, so a caller may read `code` only after a nonzero length.
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  // Overlong forms and surrogates would let a control slip by in disguise.
  if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
      (code >= 0xD800 && code <= 0xDFFF)) {
    return 0;
  }
  return length;
}

void AppendHex(std::string& out, unsigned value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out += kDigits[(value >> 4) & 0xF];
  out += kDigits[value & 0xF];
}

}  // namespace

std::string VisibleText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 && byte != '\t') {
      out += '^';
      // ESC is 0x1B; adding 0x40 gives 0x5B, the '['.
      out += static_cast<char>(byte + 0x40);
      ++i;
    } else if (byte == 0x7F) {
      out += "^?";
      ++i;
    } else if (byte < 0x80) {
      out += static_cast<char>(byte);
      ++i;
    } else if (char32_t code = 0; std::size_t length = Utf8Length(text, i, code)) {
      // The bytes C2 9B decode to 0x9B, so the pair comes out as a single "\x9b".
      if (code < 0xA0) {
        AppendHex(out, static_cast<unsigned>(code));
      } else {
        out.append(text.substr(i, length));
      }
      i += length;
    } else {
      if (byte < 0xA0) {
        AppendHex(out, byte);
      } else {
        out += static_cast<char>(byte);
      }
      // Only one byte is used up: in E2 9B 41 the E2 is kept, then the 9B is judged by itself and
      // shown in hex.
      ++i;
    }
  }
  return out;
}

}  // namespace dos
