// The search for several keys in one pass against the plainest readings of
// the rules, one key at a time: for keys picked from the data (some sharing
// their ends, some searched from the start of the file) in a file of up to
// 40 KiB, read in pieces and chunks small enough that keys straddle them.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/file.h"
#include "reader/find_area.h"
#include "tests/support/key_rules.h"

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
