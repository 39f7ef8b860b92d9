#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/dos/word_scan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dos {

// Ctrl+Z: the end of a DOS text file, whatever bytes follow it.
inline constexpr char kTextEnd = 0x1A;

// The first LF, CR or Ctrl+Z in [p, end), or end. Sixteen bytes at a time
// where the processor compares that many at once, else eight.
inline const char* FindLineEnd(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i eof = _mm_set1_epi8(kTextEnd);
  for (; end - p >= 16; p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)),
                                     _mm_cmpeq_epi8(v, eof));
    if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit)); mask != 0) {
      return p + __builtin_ctz(mask);
    }
  }
#endif
  for (; end - p >= 8; p += 8) {
    std::uint64_t word = LoadWord(p);
    // The high bit of some byte is set when, and only when, a byte is below 0x20.
    if (((word - kEachByte * 0x20) & ~word & kHighBits) == 0) continue;
    std::uint64_t ends =
        BytesEqual(word, '\n') | BytesEqual(word, '\r') | BytesEqual(word, kTextEnd);
    if (ends != 0) return p + FirstFlagged(ends);
  }
  for (; p < end; ++p) {
    if (*p == '\n' || *p == '\r' || *p == kTextEnd) return p;
  }
  return end;
}

// Writes the n bytes at `from` (n < 64) to `to`, followed by zeros up to 64
// bytes in all, without a branch on n: reads 64 bytes at `from` and writes
// 64 bytes at `to` whatever n is, so both must have that room.
inline void CopyZeroPadded64(char* to, const char* from, std::size_t n) {
#if defined(__SSE2__)
  const __m128i length = _mm_set1_epi8(static_cast<char>(n));
  const __m128i lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  for (int k = 0; k < 4; ++k) {
    const __m128i at = _mm_add_epi8(lanes, _mm_set1_epi8(static_cast<char>(16 * k)));
    const __m128i keep = _mm_cmplt_epi8(at, length);  // lanes below n (both below 64)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16 * k));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 16 * k), _mm_and_si128(v, keep));
  }
#else
  std::memset(to, 0, 64);
  std::memcpy(to, from, n);
#endif
}

}  // namespace dos
