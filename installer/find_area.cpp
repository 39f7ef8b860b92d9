#include "installer/find_area.h"

#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace installer {

namespace {

// Offset of the first occurrence of the key in the first `n` bytes of the
// buffer. Every byte of every block has to be looked at when the key lies near
// the start of a large file, so the scan compares 16 candidate positions at a
// time on their first and last key bytes and checks the rest only where both
// agree.
std::optional<std::size_t> SearchBlock(const char* data, std::size_t n, std::string_view key) {
  const std::size_t k = key.size();
  if (k == 0 || n < k) return std::nullopt;
  const std::size_t last = n - k;                 // the last position a match can start at
  const std::size_t middle = k >= 2 ? k - 2 : 0;  // the bytes between the first and the last
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i first = _mm_set1_epi8(key.front());
  const __m128i final = _mm_set1_epi8(key.back());
  for (; i + 16 <= last + 1; i += 16) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + k - 1));
    auto mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, final))));
    while (mask != 0) {
      auto bit = static_cast<std::size_t>(__builtin_ctz(mask));
      if (std::memcmp(data + i + bit + 1, key.data() + 1, middle) == 0) {
        return i + bit;
      }
      mask &= mask - 1;
    }
  }
#endif
  for (; i <= last; ++i) {
    if (std::memcmp(data + i, key.data(), k) == 0) return i;
  }
  return std::nullopt;
}

}  // namespace

std::string SearchKey(std::string_view id) {
  std::string key(1, static_cast<char>(id.size()));
  key += id;
  return key;
}

namespace {

// The file seen through a window of many blocks, read with one call each time
// the search leaves it. A block of the search is always a contiguous run of
// the file (the bytes read at its start followed by the overlap kept from the
// block after it), so it can be searched where it lies in the window.
class BackwardWindow {
 public:
  explicit BackwardWindow(dos::File& file) : file_(file), bytes_(kWindow) {}

  // The file's bytes [start, end) (end - start <= one block), or null when
  // they cannot be read.
  const char* Span(std::int64_t start, std::int64_t end) {
    if (start < first_ || end > last_) {
      std::int64_t from =
          end > static_cast<std::int64_t>(kWindow) ? end - static_cast<std::int64_t>(kWindow) : 0;
      auto n = static_cast<std::size_t>(end - from);
      if (file_.Seek(from) != dos::Error::kNone) return nullptr;
      dos::Error error = dos::Error::kNone;
      if (file_.Read(bytes_.data(), n, &error) != n || error != dos::Error::kNone) return nullptr;
      first_ = from;
      last_ = end;
    }
    return bytes_.data() + (start - first_);
  }

 private:
  static constexpr std::size_t kWindow = 64 * kSearchBlock;
  dos::File& file_;
  std::vector<char> bytes_;
  std::int64_t first_ = 0;
  std::int64_t last_ = 0;
};

}  // namespace

std::optional<std::int64_t> FindAreaBackward(dos::File& file, std::string_view key) {
  const auto block = static_cast<std::int64_t>(kSearchBlock);
  const auto k = static_cast<std::int64_t>(key.size());
  const std::int64_t step = block - k;  // how far each block lies before the one after it
  std::int64_t size = file.Size();
  if (size < 0 || k == 0 || step <= 0) return std::nullopt;

  BackwardWindow window(file);
  // The last block: up to 4096 bytes at the end of the file.
  std::int64_t p = size > block ? size - block : 0;
  std::int64_t end = size;
  for (;;) {
    const char* bytes = window.Span(p, end);
    if (bytes == nullptr) return std::nullopt;
    if (auto hit = SearchBlock(bytes, static_cast<std::size_t>(end - p), key)) {
      return p + static_cast<std::int64_t>(*hit);
    }
    if (p == 0) return std::nullopt;
    // The block before: the bytes from q up to p, and the first k bytes of this one.
    std::int64_t q = p > step ? p - step : 0;
    end = p + k;
    p = q;
  }
}

}  // namespace installer
