#include "ansiview/output_table.h"

#include <cstring>

#include "platform/dos/code_page_437.h"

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

char* OutputTable::Translate(std::string_view text, char* out) const {
  for (char c : text) {
    auto b = static_cast<std::uint8_t>(c);
    // A fixed four-byte copy compiles to one store; the length says how much
    // of it counts.
    std::memcpy(out, &bytes_[std::size_t{b} * kStride], kStride);
    out += length_[b];
  }
  return out;
}

}  // namespace ansiview
