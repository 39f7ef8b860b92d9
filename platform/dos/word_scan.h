#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace dos {

// Looking at text eight bytes at a time: a word holds eight bytes in the
// order memory holds them.
inline constexpr std::uint64_t kEachByte = 0x0101010101010101u;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080u;

inline std::uint64_t LoadWord(const char* p) {
  std::uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// The high bit of each byte of `word` that is zero, and of no other.
inline std::uint64_t ZeroBytes(std::uint64_t word) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
  return ~(((word & kLow7) + kLow7) | word | kLow7);
}

// The high bit of each byte of `word` that equals `c`.
inline std::uint64_t BytesEqual(std::uint64_t word, char c) {
  return ZeroBytes(word ^ (kEachByte * static_cast<std::uint8_t>(c)));
}

// Where in memory the first byte flagged by its high bit stands (0 to 7);
// `flags` must not be zero.
inline int FirstFlagged(std::uint64_t flags) {
  if constexpr (std::endian::native == std::endian::little) {
    return std::countr_zero(flags) / 8;
  } else {
    return std::countl_zero(flags) / 8;
  }
}

}  // namespace dos
