// The search for several keys in one pass against the plainest readings of
// the rules, one key at a time: for keys picked from the data (some sharing
// their ends, some searched from the start of the file) in a file of up to
// 40 KiB, read in pieces and chunks small enough that keys straddle them.
// Under it, the key scanner's vector candidate finders against its byte-by-
// byte one, over the whole file placed at any distance from an alignment.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/file.h"
#include "platform/dos/key_scan.h"
#include "reader/find_area.h"
#include "tests/support/key_rules.h"

namespace {

// Every finder this processor runs finds what the byte-by-byte one finds, in
// the bytes at `offset` past a 64-byte boundary, for the keys starting
// anywhere and for those starting before `cut`.
void HoldFindersToThePlainOne(const std::vector<std::string>& keys, const std::string& file,
                              std::size_t offset, std::size_t cut) {
  // An allocation that ends with the bytes, so that a read past them is seen.
  void* block = nullptr;
  if (posix_memalign(&block, 64, std::max<std::size_t>(1, offset + file.size())) != 0) return;
  char* data = static_cast<char*>(block) + offset;
  std::memcpy(data, file.data(), file.size());
  const std::vector<std::string_view> views(keys.begin(), keys.end());
  const dos::KeyScanner plain(views, dos::CandidateFinder::kPlain);
  std::vector<dos::Occurrences> want(keys.size());
  std::vector<dos::Occurrences> got(keys.size());
  for (dos::CandidateFinder finder : {dos::CandidateFinder::kSse2, dos::CandidateFinder::kAvx2}) {
    if (!dos::CanRun(finder)) continue;
    const dos::KeyScanner scanner(views, finder);
    for (std::size_t starts_before : {file.size(), cut}) {
      plain.Scan(data, file.size(), starts_before, want);
      scanner.Scan(data, file.size(), starts_before, got);
      for (std::size_t i = 0; i < keys.size(); ++i) {
        if (got[i].first != want[i].first || got[i].last != want[i].last) std::abort();
      }
    }
  }
  std::free(block);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  // The first byte chooses a short key from the data, the second how many
  // more keys there are: each of them the first key's end, grown at its front
  // by bytes of the data, or cut to its last bytes; the third byte the window
  // and which keys count from the start. The rest, repeated, is the file.
  const std::size_t key_length = 1 + data[0] % 24;
  const std::size_t extra_keys = data[1] % 4;
  const std::uint8_t shape = data[2];
  if (size < 3 + key_length + extra_keys) return 0;
  const std::string first(reinterpret_cast<const char*>(data + 3), key_length);
  std::vector<std::string> keys{first};
  for (std::size_t i = 0; i < extra_keys; ++i) {
    const std::uint8_t b = data[3 + key_length + i];
    if (b & 1) {
      keys.push_back(std::string(1 + b % 3, static_cast<char>(b)) + first);
    } else {
      keys.push_back(first.substr(first.size() - std::min<std::size_t>(first.size(), 1 + b % 8)));
    }
  }
  const std::size_t body_at = 3 + key_length + extra_keys;
  std::string body(reinterpret_cast<const char*>(data + body_at), size - body_at);
  std::string file;
  const std::size_t repeat = 1 + (data[1] / 4 % 16);
  for (std::size_t i = 0; i < repeat && file.size() < 40960; ++i) file += body;
  // The distance from an alignment and the place keys must start before,
  // both moving as the body grows or shrinks.
  const std::size_t offset = (data[0] / 24 + body.size()) % 64;
  const std::size_t cut = (body.size() * 7 + data[0]) % (file.size() + 1);
  HoldFindersToThePlainOne(keys, file, offset, cut);

  std::vector<installer::SweepKey> sweep;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const bool from_start = (shape >> (4 + i)) & 1;
    sweep.push_back(
        {keys[i], from_start ? installer::Pick::kFirstInFile : installer::Pick::kNearestEndBlock});
  }
  const std::size_t window = 4096 * (1 + shape % 4);
  // Chunks of one to four pieces, so that a file of a few pieces takes
  // several chunks, each read in pieces.
  const std::size_t chunk = window * (1 + (shape >> 2) % 4);

  int fd = memfd_create("find-area", 0);
  if (fd < 0) return 0;
  if (write(fd, file.data(), file.size()) != static_cast<ssize_t>(file.size())) {
    close(fd);
    return 0;
  }
  dos::File f;
  if (f.Open("/proc/self/fd/" + std::to_string(fd), dos::File::Mode::kRead) == dos::Error::kNone) {
    installer::SweepResult found = installer::SweepForKeys(f, sweep, window, chunk);
    if (found.read_failed || found.at.size() != keys.size()) std::abort();
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const auto want = sweep[i].pick == installer::Pick::kFirstInFile
                            ? FirstInFileRule(file, keys[i])
                            : NearestEndBlockRule(file, keys[i]);
      if (found.at[i] != want) std::abort();
    }
    if (installer::FindAreaBackward(f, first) != NearestEndBlockRule(file, first)) std::abort();
  }
  close(fd);
  return 0;
}
