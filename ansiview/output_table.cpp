#include "ansiview/output_table.h"

#include <bit>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/dos/code_page_437.h"
#include "platform/dos/word_scan.h"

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
  auto put = [this, &to](char c) { to = Put(c, to); };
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
    } else if (has_pairs()) {
      for (int i = 0; i < 8; i += 2) {
        to = PutPair(in + i, to, pairs_.get());
      }
    } else {
      for (int i = 0; i < 8; ++i) put(in[i]);
    }
    in += 8;
  }
  for (; in < end && *in != '\x1b'; ++in) put(*in);
  out = to;
  return static_cast<std::size_t>(in - text.data());
}

bool OutputTable::WritesSequencesAsTheyAre() const {
  auto as_it_is = [this](std::size_t b) {
    return length_[b] == 1 && bytes_[b * kStride] == static_cast<char>(b);
  };
  if (!as_it_is(0x1B)) return false;
  for (std::size_t b = 0x20; b < 0x7F; ++b) {
    if (!as_it_is(b)) return false;
  }
  return true;
}

void OutputTable::MakePairs() {
  // Two bytes read as one number and two glyphs joined as one: the first in
  // the low bytes, as they lie in memory, and their length above both.
  static_assert(std::endian::native == std::endian::little);
  static_assert(2 * kMaxExpansion < 8);
  std::array<std::uint64_t, 256> glyph{};
  for (std::size_t b = 0; b < 256; ++b) std::memcpy(&glyph[b], &bytes_[b * kStride], length_[b]);
  // Every entry is written below: none needs clearing first (which a
  // make_shared would do).
  std::shared_ptr<std::uint64_t[]> pairs(new std::uint64_t[std::size_t{1} << 16]);
  std::uint64_t* const entry = pairs.get();
  for (std::size_t second = 0; second < 256; ++second) {
    for (std::size_t first = 0; first < 256; ++first) {
      const auto length = static_cast<std::uint64_t>(length_[first] + length_[second]);
      entry[second << 8 | first] =
          glyph[first] | glyph[second] << (8 * length_[first]) | length << 56U;
    }
  }
  pairs_ = std::move(pairs);
}

}  // namespace ansiview
