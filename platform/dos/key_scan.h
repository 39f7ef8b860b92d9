#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// Where a key occurs in the bytes a scan looked at: its first and its last
// start, if any.
struct Occurrences {
  std::optional<std::size_t> first;
  std::optional<std::size_t> last;
};

// How a scan finds its candidates: byte by byte (the reference the others
// are held to), sixteen bytes a step with SSE2, or sixty-four with AVX2; kBest
// is the widest this processor runs. The vector finders take the bytes left
// over at a run's ends the narrower way.
enum class CandidateFinder { kBest, kPlain, kSse2, kAvx2 };

// Whether this build and processor can run the finder (kBest and kPlain
// always).
bool CanRun(CandidateFinder finder);

// Finds several keys in one pass over a run of bytes. A position is a
// candidate when two bytes agree with a key at fixed distances from the key's
// end; only candidates are compared in full. Keys that end alike (the
// installation areas' texts all end in the same words) share their two bytes,
// so one comparison per position serves them all.
class KeyScanner {
 public:
  // Every finder gives the same Occurrences; one other than kBest is for
  // holding the finders to each other. A finder that cannot run here
  // (CanRun) throws std::invalid_argument.
  explicit KeyScanner(std::span<const std::string_view> keys,
                      CandidateFinder finder = CandidateFinder::kBest);

  // Looks at the `n` bytes at `data` for every key that starts before
  // `starts_before` and lies wholly inside them. `found` gets one entry per
  // key, in the order given to the constructor.
  void Scan(const char* data, std::size_t n, std::size_t starts_before,
            std::span<Occurrences> found) const;

 private:
  // Keys sharing their two candidate bytes, at `near` and `far` bytes before
  // the key's last byte (near < far).
  struct Group {
    std::size_t near = 0;
    std::size_t far = 0;
    char near_byte = 0;
    char far_byte = 0;
    std::vector<std::size_t> members;  // indices into keys_
  };

  void ScanGroup(const Group& group, const char* data, std::size_t n, std::size_t starts_before,
                 std::span<Occurrences> found) const;
  void Check(const Group& group, const char* data, std::size_t n, std::size_t starts_before,
             std::size_t end, std::span<Occurrences> found) const;

  std::vector<std::string> keys_;
  std::vector<Group> groups_;
  CandidateFinder finder_ = CandidateFinder::kBest;
};

}  // namespace dos
