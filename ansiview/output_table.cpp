#include "ansiview/output_table.h"

#include <cstring>

#include "platform/dos/code_page_437.h"
#include "platform/dos/word_scan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ansiview {
namespace {

// The controls that keep their meaning on the way to the terminal.
bool IsDriverControl(std::uint8_t b) {
  return b == 0x07 || b == 0x08 || b == 0x09 || b == 0x0A || b == 0x0D || b == 0x1B;
}

}  // namespace

OutputTable OutputTable::Utf8() {
  OutputTable table;
  for (std::size_t b = 0; b < 256; ++b) {
    auto byte = static_cast<std::uint8_t>(b);
    std::string_view glyph = IsDriverControl(byte)
                                 ? std::string_view(reinterpret_cast<const char*>(&byte), 1)
                                 : dos::Cp437ToUtf8(byte);
    std::memcpy(&table.bytes_[b * kStride], glyph.data(), glyph.size());
    table.length_[b] = static_cast<std::uint8_t>(glyph.size());
  }
  return table;
}

OutputTable OutputTable::ForLocale(const dos::LocaleText& text) {
  OutputTable table;
  for (std::size_t b = 0; b < 256; ++b) {
    auto byte = static_cast<std::uint8_t>(b);
    std::string_view glyph = text.Glyph(byte);
    char look_alike = dos::Cp437AsciiLookAlike(byte);
    // Printable ASCII goes out as it is, as in every table (the escape
    // sequences around the text are ASCII too).
    if (IsDriverControl(byte) || (byte >= 0x20 && byte < 0x7F)) {
      glyph = std::string_view(reinterpret_cast<const char*>(&byte), 1);
    } else if (glyph.size() > kMaxExpansion) {
      glyph = std::string_view(&look_alike, 1);
    }
    std::memcpy(&table.bytes_[b * kStride], glyph.data(), glyph.size());
    table.length_[b] = static_cast<std::uint8_t>(glyph.size());
  }
  return table;
}

OutputTable OutputTable::Verbatim() {
  OutputTable table;
  for (std::size_t b = 0; b < 256; ++b) {
    table.bytes_[b * kStride] = static_cast<char>(b);
    table.length_[b] = 1;
  }
  return table;
}

OutputTable OutputTable::Raw() {
  OutputTable table;
  for (std::size_t b = 0; b < 256; ++b) {
    auto byte = static_cast<char>(b);
    if (b == 0x00) {
      byte = ' ';
    } else if ((b < 0x20 && !IsDriverControl(static_cast<std::uint8_t>(b))) ||
               (b >= 0x80 && b <= 0x9F)) {
      byte = '?';
    }
    table.bytes_[b * kStride] = byte;
    table.length_[b] = 1;
  }
  return table;
}

namespace {

// The high bit of each byte that is not printable ASCII (0x20 to 0x7E), CR
// or LF, which every table writes unchanged.
std::uint64_t NotPlain(std::uint64_t word) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
  // Exact, byte by byte: (b & 0x7F) + 0x60 carries into the high bit when
  // b & 0x7F is at least 0x20, and never into the next byte.
  std::uint64_t below_blank = ~word & ~((word & kLow7) + dos::kEachByte * 0x60);
  std::uint64_t line_end = dos::BytesEqual(word, '\r') | dos::BytesEqual(word, '\n');
  std::uint64_t is_delete = dos::BytesEqual(word, 0x7F);
  return (word | (below_blank & ~line_end) | is_delete) & dos::kHighBits;
}

}  // namespace

std::size_t OutputTable::TranslateText(std::string_view text, char*& out) const {
  const char* in = text.data();
  const char* end = in + text.size();
  char* to = out;
  // A fixed four-byte copy compiles to one store; the length says how much
  // of it counts.
  auto put = [this, &to](char c) {
    auto b = static_cast<std::uint8_t>(c);
    std::memcpy(to, &bytes_[std::size_t{b} * kStride], kStride);
    to += length_[b];
  };
#if defined(__SSE2__)
  // Sixteen bytes at a time: plain text (line ends included) is stored as
  // it is; the plain bytes before another character go in the same store,
  // and the rest of a group without an ESC goes through the table without a
  // test per byte. There is room for sixteen bytes at `to`: sixteen input
  // bytes are left, and each may take three.
  const __m128i below_blank = _mm_set1_epi8(0x1F);
  const __m128i delete_byte = _mm_set1_epi8(0x7F);
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i escape = _mm_set1_epi8('\x1b');
  while (end - in >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    // Signed compares: the bytes from 0x80 on count as below the blank.
    const __m128i plain =
        _mm_or_si128(_mm_and_si128(_mm_cmpgt_epi8(v, below_blank), _mm_cmplt_epi8(v, delete_byte)),
                     _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
    const auto plain_bits = static_cast<unsigned>(_mm_movemask_epi8(plain));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), v);
    if (plain_bits == 0xFFFF) {
      to += 16;
      in += 16;
      continue;
    }
    const auto lead = static_cast<unsigned>(__builtin_ctz(~plain_bits));
    const auto escape_bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, escape)));
    const unsigned stop = escape_bits == 0 ? 16 : static_cast<unsigned>(__builtin_ctz(escape_bits));
    to += lead < stop ? lead : stop;
    for (unsigned i = lead; i < stop; ++i) put(in[i]);
    in += stop;
    if (stop < 16) {
      out = to;
      return static_cast<std::size_t>(in - text.data());
    }
  }
#endif
  // Eight bytes at a time: plain text is copied as it is, and a word of
  // other characters without an ESC goes through the table without a test
  // per byte.
  while (end - in >= 8) {
    std::uint64_t word = dos::LoadWord(in);
    std::uint64_t odd = NotPlain(word);
    if (odd == 0) {
      std::memcpy(to, in, 8);
      to += 8;
    } else if (std::uint64_t escapes = dos::BytesEqual(word, '\x1b'); escapes != 0) {
      // The characters before the ESC, and then the filter's turn. When
      // they are plain text the whole word is copied (there is room for its
      // translation) and only they count.
      int before = dos::FirstFlagged(escapes);
      if (dos::FirstFlagged(odd) == before) {
        std::memcpy(to, in, 8);
        to += before;
      } else {
        for (int i = 0; i < before; ++i) put(in[i]);
      }
      in += before;
      out = to;
      return static_cast<std::size_t>(in - text.data());
    } else {
      for (int i = 0; i < 8; ++i) put(in[i]);
    }
    in += 8;
  }
  for (; in < end && *in != '\x1b'; ++in) put(*in);
  out = to;
  return static_cast<std::size_t>(in - text.data());
}

}  // namespace ansiview
