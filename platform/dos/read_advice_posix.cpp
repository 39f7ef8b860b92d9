/*
 * Hints the kernel about coming reads and copies out bytes that need no disk wait, both by
 * explicit offset, so the file's own position stays where it was.
 */
#include <fcntl.h>
#include <sys/uio.h>

#include <cerrno>

#include "platform/dos/read_advice.h"

namespace dos {

void AdviseWillRead(const File& file, std::int64_t offset, std::int64_t length) {
  if (!file.is_open() || offset < 0 || length <= 0) return;
  (void)::posix_fadvise(static_cast<int>(file.handle()), static_cast<off_t>(offset),
                        static_cast<off_t>(length), POSIX_FADV_WILLNEED);
}

std::size_t ReadIfInMemory(const File& file, std::int64_t offset, void* buffer, std::size_t n) {
  if (!file.is_open() || offset < 0) return 0;
#if defined(RWF_NOWAIT)
  auto* out = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < n) {
    // After a short read both ends advance by `done`: with 4096 of 10000 bytes in, the next call
    // asks for 5904 at offset + 4096.
    iovec piece{out + done, n - done};
    ssize_t got = ::preadv2(static_cast<int>(file.handle()), &piece, 1,
                            static_cast<off_t>(offset) + static_cast<off_t>(done), RWF_NOWAIT);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // EAGAIN: the rest is on the disk; or the end of the file
    done += static_cast<std::size_t>(got);
  }
  return done;
#else
  (void)buffer;
  (void)n;
  return 0;
#endif
}

}  // namespace dos
