#include "platform/dos/key_scan.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QP_X86_VECTORS 1
#endif

namespace dos {

namespace {

// The two bytes a candidate must have, as offsets from the start of the run
// of bytes being looked at: an end position `e` is a candidate when
// data[e - near] == near_byte and data[e - far] == far_byte.
struct Probe {
  std::size_t near;
  std::size_t far;
  char near_byte;
  char far_byte;
};

// Room for the candidates of one batch; a vector step adds at most 32.
constexpr std::size_t kBatch = 256;

// Writes the candidates among the ends [lo, hi) to `out` (at most kBatch)
// and returns how many; `*next` is the end to go on from.
using FindCandidates = std::size_t (*)(const char*, std::size_t, std::size_t, const Probe&,
                                       std::size_t*, std::size_t*);

std::size_t CandidatesPlain(const char* data, std::size_t lo, std::size_t hi, const Probe& p,
                            std::size_t* out, std::size_t* next) {
  std::size_t count = 0;
  std::size_t e = lo;
  for (; e < hi && count < kBatch; ++e) {
    if (data[e - p.near] == p.near_byte && data[e - p.far] == p.far_byte) out[count++] = e;
  }
  *next = e;
  return count;
}

#if defined(QP_X86_VECTORS)

// Adds the ends whose bits are set in the mask, counted from `e`.
std::size_t Collect(std::uint64_t mask, std::size_t e, std::size_t* out, std::size_t count) {
  while (mask != 0) {
    out[count++] = e + static_cast<std::size_t>(__builtin_ctzll(mask));
    mask &= mask - 1;
  }
  return count;
}

// Ends a vector loop that stopped at `e`: with the batch too full for one
// more step it resumes there next time, else the narrower finder takes the
// rest of the ends.
std::size_t Finish(const char* data, std::size_t e, std::size_t hi, const Probe& p,
                   std::size_t* out, std::size_t count, std::size_t step, std::size_t* next,
                   FindCandidates narrower) {
  if (count + step > kBatch) {
    *next = e;
    return count;
  }
  return count + narrower(data, e, hi, p, out + count, next);
}

std::size_t CandidatesSse2(const char* data, std::size_t lo, std::size_t hi, const Probe& p,
                           std::size_t* out, std::size_t* next) {
  const __m128i near_byte = _mm_set1_epi8(p.near_byte);
  const __m128i far_byte = _mm_set1_epi8(p.far_byte);
  std::size_t count = 0;
  std::size_t e = lo;
  for (; e + 16 <= hi && count + 16 <= kBatch; e += 16) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + e - p.near));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + e - p.far));
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_and_si128(_mm_cmpeq_epi8(a, near_byte), _mm_cmpeq_epi8(b, far_byte))));
    count = Collect(mask, e, out, count);
  }
  return Finish(data, e, hi, p, out, count, 16, next, &CandidatesPlain);
}

// Two 32-byte steps at a time: positions without a candidate, nearly all of
// them, cost four loads, four comparisons and one test per 64 bytes.
__attribute__((target("avx2"))) std::size_t CandidatesAvx2(const char* data, std::size_t lo,
                                                           std::size_t hi, const Probe& p,
                                                           std::size_t* out, std::size_t* next) {
  const __m256i near_byte = _mm256_set1_epi8(p.near_byte);
  const __m256i far_byte = _mm256_set1_epi8(p.far_byte);
  const std::ptrdiff_t apart = static_cast<std::ptrdiff_t>(p.far - p.near);
  // The nearer bytes are loaded from 32-byte boundaries, so that only the
  // farther ones can straddle two cache lines.
  std::size_t count = 0;
  std::size_t e = lo;
  const auto misaligned = reinterpret_cast<std::uintptr_t>(data + e - p.near) % 32;
  if (misaligned != 0) {
    std::size_t until = std::min(hi, e + (32 - misaligned));
    count = CandidatesPlain(data, e, until, p, out, &e);
    if (e < until) {
      *next = e;
      return count;
    }
  }
  const char* n = data + e - p.near;
  for (; e + 64 <= hi && count + 64 <= kBatch; e += 64, n += 64) {
    __m256i a0 = _mm256_load_si256(reinterpret_cast<const __m256i*>(n));
    __m256i b0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(n - apart));
    __m256i a1 = _mm256_load_si256(reinterpret_cast<const __m256i*>(n + 32));
    __m256i b1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(n + 32 - apart));
    __m256i m0 =
        _mm256_and_si256(_mm256_cmpeq_epi8(a0, near_byte), _mm256_cmpeq_epi8(b0, far_byte));
    __m256i m1 =
        _mm256_and_si256(_mm256_cmpeq_epi8(a1, near_byte), _mm256_cmpeq_epi8(b1, far_byte));
    __m256i any = _mm256_or_si256(m0, m1);
    if (_mm256_testz_si256(any, any)) continue;
    auto mask = static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(m0))) |
                static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(m1)))
                    << 32;
    count = Collect(mask, e, out, count);
  }
  return Finish(data, e, hi, p, out, count, 64, next, &CandidatesSse2);
}

bool HasAvx2() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}

// The finder itself; nullptr for one this processor cannot run.
FindCandidates FinderOf(CandidateFinder finder) {
  switch (finder) {
    case CandidateFinder::kBest: return HasAvx2() ? &CandidatesAvx2 : &CandidatesSse2;
    case CandidateFinder::kPlain: return &CandidatesPlain;
    case CandidateFinder::kSse2: return &CandidatesSse2;
    case CandidateFinder::kAvx2: return HasAvx2() ? &CandidatesAvx2 : nullptr;
  }
  return nullptr;
}

#else

FindCandidates FinderOf(CandidateFinder finder) {
  return finder == CandidateFinder::kBest || finder == CandidateFinder::kPlain ? &CandidatesPlain
                                                                               : nullptr;
}

#endif

// How many bytes the two texts have in common at their ends.
std::size_t CommonEnd(std::string_view a, std::string_view b) {
  std::size_t n = 0;
  while (n < a.size() && n < b.size() && a[a.size() - 1 - n] == b[b.size() - 1 - n]) ++n;
  return n;
}

}  // namespace

bool CanRun(CandidateFinder finder) { return FinderOf(finder) != nullptr; }

KeyScanner::KeyScanner(std::span<const std::string_view> keys, CandidateFinder finder)
    : finder_(finder) {
  if (!CanRun(finder)) throw std::invalid_argument("this processor cannot run the finder");
  keys_.assign(keys.begin(), keys.end());
  // Each group keeps the ending its members share; a key joins the first
  // group whose ending it shares two bytes of, else it starts one of its own.
  std::vector<std::string_view> endings;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    std::string_view key = keys_[i];
    if (key.empty()) continue;
    std::size_t g = 0;
    for (; g < groups_.size(); ++g) {
      std::size_t common = CommonEnd(endings[g], key);
      if (common >= 2) {
        endings[g] = endings[g].substr(endings[g].size() - common);
        groups_[g].members.push_back(i);
        break;
      }
    }
    if (g == groups_.size()) {
      groups_.push_back(Group{});
      groups_.back().members.push_back(i);
      endings.push_back(key);
    }
  }
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    Group& group = groups_[g];
    std::string_view ending = endings[g];
    // A lone key is probed on its first and last bytes; a shared ending on
    // its own first and last.
    group.far = ending.size() - 1;
    group.near = 0;
    group.near_byte = ending.back();
    group.far_byte = ending.front();
  }
}

void KeyScanner::Scan(const char* data, std::size_t n, std::size_t starts_before,
                      std::span<Occurrences> found) const {
  for (Occurrences& o : found) o = Occurrences{};
  for (const Group& group : groups_) ScanGroup(group, data, n, starts_before, found);
}

void KeyScanner::ScanGroup(const Group& group, const char* data, std::size_t n,
                           std::size_t starts_before, std::span<Occurrences> found) const {
  std::size_t shortest = keys_[group.members.front()].size();
  std::size_t longest = shortest;
  for (std::size_t i : group.members) {
    shortest = std::min(shortest, keys_[i].size());
    longest = std::max(longest, keys_[i].size());
  }
  // The ends a wanted occurrence can have: its whole key inside the n bytes
  // and its start before `starts_before`.
  std::size_t lo = std::max(group.far, shortest - 1);
  std::size_t hi = std::min(n, starts_before + longest - 1);
  const Probe probe{group.near, group.far, group.near_byte, group.far_byte};
  const FindCandidates find = FinderOf(finder_);
  std::array<std::size_t, kBatch> ends{};
  while (lo < hi) {
    std::size_t next = hi;
    std::size_t count = find(data, lo, hi, probe, ends.data(), &next);
    for (std::size_t c = 0; c < count; ++c) Check(group, data, n, starts_before, ends[c], found);
    lo = next;
  }
}

void KeyScanner::Check(const Group& group, const char* data, std::size_t n,
                       std::size_t starts_before, std::size_t end,
                       std::span<Occurrences> found) const {
  for (std::size_t i : group.members) {
    const std::string& key = keys_[i];
    if (end + 1 < key.size() || end >= n) continue;
    std::size_t start = end + 1 - key.size();
    if (start >= starts_before) continue;
    if (std::memcmp(data + start, key.data(), key.size()) != 0) continue;
    Occurrences& o = found[i];
    if (!o.first) o.first = start;
    o.last = start;
  }
}

}  // namespace dos
