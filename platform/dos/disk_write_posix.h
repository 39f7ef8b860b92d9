#pragma once

// The POSIX side of writing whole files, for the other *_posix.cpp files: one
// write loop, one way of telling its failure, one folder sync.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/dos/error.h"

namespace dos {

// A full disk, a quota or a file-size limit is a full disk; the rest a
// failed write.
inline Error WriteError(int err) {
  return err == ENOSPC || err == EDQUOT || err == EFBIG ? Error::kDiskFull : Error::kDiskWrite;
}

// Writes all of `bytes` at `offset`: 0, or the errno of the first failing
// write (ENOSPC for a write that moves nothing, which would never end);
// `written` tells how far it got.
inline int WriteAll(int fd, std::string_view bytes, off_t offset, std::size_t* written = nullptr) {
  std::size_t done = 0;
  int err = 0;
  while (done < bytes.size() && err == 0) {
    const ssize_t put =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (put > 0) {
      done += static_cast<std::size_t>(put);
    } else if (put == 0) {
      err = ENOSPC;
    } else if (errno != EINTR) {
      err = errno;
    }
  }
  if (written != nullptr) *written = done;
  return err;
}

// Makes a folder's entries (a name made, renamed or removed) durable; false
// when it could not be opened or synced.
inline bool SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

}  // namespace dos
