// The backward search against the plainest reading of its rule: blocks of
// 4096 bytes from the end, each overlapping the one after it by the key's
// length; the first block holding the key decides, and the first place in it.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "installer/find_area.h"
#include "platform/dos/file.h"

namespace {

std::optional<std::int64_t> Reference(const std::string& file, const std::string& key) {
  const auto size = static_cast<std::int64_t>(file.size());
  const auto k = static_cast<std::int64_t>(key.size());
  std::int64_t p = size > 4096 ? size - 4096 : 0;
  std::int64_t end = size;
  for (;;) {
    std::size_t at =
        file.substr(static_cast<std::size_t>(p), static_cast<std::size_t>(end - p)).find(key);
    if (at != std::string::npos) return p + static_cast<std::int64_t>(at);
    if (p == 0) return std::nullopt;
    std::int64_t q = p > 4096 - k ? p - (4096 - k) : 0;
    end = p + k;
    p = q;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  // The first byte chooses a short key from the data, the rest is stretched
  // into a file of up to 40 KiB so that block boundaries come into play.
  std::size_t key_length = 1 + data[0] % 24;
  if (size < 1 + key_length) return 0;
  std::string key(reinterpret_cast<const char*>(data + 1), key_length);
  std::string body(reinterpret_cast<const char*>(data + 1 + key_length), size - 1 - key_length);
  std::string file;
  std::size_t repeat = 1 + (data[1] % 16);
  for (std::size_t i = 0; i < repeat && file.size() < 40960; ++i) file += body;

  int fd = memfd_create("find-area", 0);
  if (fd < 0) return 0;
  if (write(fd, file.data(), file.size()) != static_cast<ssize_t>(file.size())) {
    close(fd);
    return 0;
  }
  dos::File f;
  if (f.Open("/proc/self/fd/" + std::to_string(fd), dos::File::Mode::kRead) == dos::Error::kNone) {
    if (installer::FindAreaBackward(f, key) != Reference(file, key)) std::abort();
  }
  close(fd);
  return 0;
}
