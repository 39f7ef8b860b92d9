#include "platform/dos/key_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using dos::CandidateFinder;

// Every start of the key before `starts_before`, the key wholly in the bytes.
dos::Occurrences EveryStart(std::string_view bytes, std::string_view key,
                            std::size_t starts_before) {
  dos::Occurrences o;
  for (std::size_t at = bytes.find(key); at != std::string_view::npos && at < starts_before;
       at = bytes.find(key, at + 1)) {
    if (!o.first) o.first = at;
    o.last = at;
  }
  return o;
}

const char* NameOf(CandidateFinder finder) {
  switch (finder) {
    case CandidateFinder::kBest: return "best";
    case CandidateFinder::kPlain: return "byte by byte";
    case CandidateFinder::kSse2: return "SSE2";
    case CandidateFinder::kAvx2: return "AVX2";
  }
  return "?";
}

std::string Shown(const std::vector<dos::Occurrences>& found) {
  std::string shown;
  for (const dos::Occurrences& o : found) {
    shown += "[" + (o.first ? std::to_string(*o.first) : "-") + " " +
             (o.last ? std::to_string(*o.last) : "-") + "]";
  }
  return shown;
}

// `n` bytes placed `offset` bytes past a 64-byte boundary, in an allocation
// that ends with them, so that a sanitized run sees a read past their end.
class PlacedBytes {
 public:
  PlacedBytes(std::string_view bytes, std::size_t offset) {
    void* block = nullptr;
    if (posix_memalign(&block, 64, offset + bytes.size()) != 0) std::abort();
    block_.reset(static_cast<char*>(block));
    data_ = block_.get() + offset;
    std::memcpy(data_, bytes.data(), bytes.size());
  }
  const char* data() const { return data_; }

 private:
  struct Free {
    void operator()(char* p) const { std::free(p); }
  };
  std::unique_ptr<char, Free> block_;
  char* data_ = nullptr;
};

struct Case {
  const char* what;
  std::vector<std::string_view> keys;
  std::string_view filler;  // repeated to fill the bytes around the key
};

// The finders against the byte-by-byte one, and that one against every start
// of each key: each key placed so that it ends at every place of the first
// steps of 16, 32 and 64 bytes (and every seventh of a longer run), in runs
// of bytes whose lengths sit at the steps' edges, starting at several
// distances from an alignment, counting the keys that start anywhere, or
// only before the placed one, or before the byte after its start.
TEST(KeyScanner, EveryFinderFindsWhatTheByteByByteOneFinds) {
  const std::string long_key(70, 'K');
  const Case cases[] = {
      {"a lone key", {"KWMAIN-AREA"}, "."},
      {"keys that end alike", {"MAIN AREA", "SCREEN AREA", "AREA"}, "."},
      {"a two-byte key", {"\x1b["}, "."},
      {"a one-byte key", {"\x1a"}, "."},
      {"a key longer than two steps", {long_key}, "k"},
      // More candidates than one batch holds, each of them the key.
      {"a key at every place", {"aa"}, "a"},
      // Candidates every third byte that the full comparison turns down.
      {"candidates that are not the key", {"A-B"}, "AxB"},
  };
  const std::size_t sizes[] = {1,  2,  15, 16, 17,  31,  32,  33, 63,
                               64, 65, 66, 96, 127, 128, 129, 600};
  const std::size_t offsets[] = {0, 1, 15, 16, 31};
  std::vector<CandidateFinder> finders;
  for (CandidateFinder f :
       {CandidateFinder::kSse2, CandidateFinder::kAvx2, CandidateFinder::kBest}) {
    if (dos::CanRun(f)) finders.push_back(f);
  }

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const dos::KeyScanner plain(c.keys, CandidateFinder::kPlain);
    std::vector<dos::KeyScanner> others;
    for (CandidateFinder f : finders) others.emplace_back(c.keys, f);

    const auto scan_all = [&](const std::string& bytes, std::size_t starts_before) {
      for (std::size_t offset : offsets) {
        const PlacedBytes placed(bytes, offset);
        std::vector<dos::Occurrences> want;
        for (std::string_view key : c.keys) want.push_back(EveryStart(bytes, key, starts_before));
        std::vector<dos::Occurrences> found(c.keys.size());
        plain.Scan(placed.data(), bytes.size(), starts_before, found);
        if (Shown(found) != Shown(want)) {
          ADD_FAILURE() << "byte by byte, " << bytes.size() << " bytes at offset " << offset
                        << ", starts before " << starts_before << ": " << Shown(found)
                        << ", every start: " << Shown(want);
          return false;
        }
        for (std::size_t i = 0; i < others.size(); ++i) {
          std::vector<dos::Occurrences> got(c.keys.size());
          others[i].Scan(placed.data(), bytes.size(), starts_before, got);
          if (Shown(got) != Shown(found)) {
            ADD_FAILURE() << NameOf(finders[i]) << ", " << bytes.size() << " bytes at offset "
                          << offset << ", starts before " << starts_before << ": " << Shown(got)
                          << ", byte by byte " << Shown(found);
            return false;
          }
        }
      }
      return true;
    };

    for (std::size_t n : sizes) {
      std::string background;
      while (background.size() < n) background += c.filler;
      background.resize(n);
      if (!scan_all(background, n)) return;
      for (std::string_view key : c.keys) {
        if (key.size() > n) continue;
        const std::size_t stride = n > 200 ? 7 : 1;
        for (std::size_t end = key.size() - 1; end < n; end += stride) {
          const std::size_t start = end + 1 - key.size();
          std::string bytes = background;
          bytes.replace(start, key.size(), key);
          for (std::size_t starts_before : {n, start, start + 1}) {
            if (!scan_all(bytes, starts_before)) return;
          }
        }
      }
    }
  }
}

}  // namespace
