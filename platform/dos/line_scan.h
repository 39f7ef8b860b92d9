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
  // All three lie below the blank, which text seldom holds: a group is
  // looked at closely only when a byte of it does.
  const __m128i below_blank = _mm_set1_epi8(0x1F);
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i eof = _mm_set1_epi8(kTextEnd);
  for (; end - p >= 16; p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, below_blank), v)) == 0) continue;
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

// One bit for each LF and CR among the 64 bytes at `p`, bit i for p[i]: a
// line loop takes each line end from it without a branch on where it lies.
// (A Ctrl+Z is the loop's to find: it ends the text once, where a line end
// stands on every line.)
inline std::uint64_t LineEnds64(const char* p) {
  std::uint64_t ends = 0;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
#pragma GCC unroll 4
  for (std::size_t k = 0; k < 4; ++k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    const __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr));
    ends |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hit))) << (16 * k);
  }
#else
  for (int i = 0; i < 64; ++i) {
    const char c = p[i];
    ends |= static_cast<std::uint64_t>(c == '\n' || c == '\r') << i;
  }
#endif
  return ends;
}

// Writes the n bytes at `from` (n < 64) to `to`, followed by zeros up to 63
// bytes in all (a tag record's text after its length byte), without a branch
// on n: reads 63 bytes at `from` and writes the 63 at `to` whatever n is, so
// both must have that room. The last sixteen go in one store that ends
// there, overlapping the one before: a `to` one byte past a 64-byte boundary
// then gets no store that straddles two cache lines, which costs a processor
// two stores.
inline void CopyZeroPadded63(char* to, const char* from, std::size_t n) {
#if defined(__SSE2__)
  // Each byte's place, compared with n: the bytes to keep are those whose
  // place is below it. (Comparing costs less than loading the masks from a
  // table at a place that changes with n, which most often straddles two
  // cache lines.)
  alignas(16) static constexpr unsigned char kPlace[64] = {
      0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
      22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
      44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};
  const __m128i count = _mm_set1_epi8(static_cast<char>(n));
#pragma GCC unroll 4
  for (std::size_t k = 0; k < 4; ++k) {
    const std::size_t at = k < 3 ? 16 * k : 63 - 16;
    const __m128i place = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kPlace + at));
    const __m128i mask = _mm_cmplt_epi8(place, count);
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at), _mm_and_si128(v, mask));
  }
#else
  std::memset(to, 0, 63);
  std::memcpy(to, from, n);
#endif
}

}  // namespace dos
