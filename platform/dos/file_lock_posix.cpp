#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "platform/dos/file_lock.h"

namespace dos {
namespace {

// Short enough that a waiting copy follows the one before it at once, long
// enough that waiting costs nothing.
constexpr std::chrono::milliseconds kPoll{5};

// 0 when the lock is taken, else the errno of the refusal.
int TryLock(int fd) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  // A lock of the open file itself, not of the process: closing another
  // handle of the same file does not drop it. Older kernels lack it.
  if (::fcntl(fd, F_OFD_SETLK, &whole) == 0) return 0;
  if (errno != EINVAL) return errno;
  whole.l_pid = 0;
  return ::fcntl(fd, F_SETLK, &whole) == 0 ? 0 : errno;
}

}  // namespace

FileLock::~FileLock() { Release(); }

FileLock::Result FileLock::Acquire(const std::string& host_path, std::chrono::milliseconds wait) {
  Release();
  int fd = ::open(host_path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return Result::kUnavailable;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    int refused = TryLock(fd);
    if (refused == 0) {
      handle_ = fd;
      return Result::kLocked;
    }
    if (refused != EINTR && refused != EAGAIN && refused != EACCES) {
      ::close(fd);
      return Result::kUnavailable;
    }
    auto now = std::chrono::steady_clock::now();
    if (now >= deadline) {
      ::close(fd);
      return Result::kBusy;
    }
    std::this_thread::sleep_for(
        std::min<std::chrono::steady_clock::duration>(kPoll, deadline - now));
  }
}

void FileLock::Release() {
  if (handle_ == kNoHandle) return;
  // Closing the handle gives the lock back.
  ::close(static_cast<int>(handle_));
  handle_ = kNoHandle;
}

}  // namespace dos
