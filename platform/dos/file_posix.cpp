#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/file.h"
#include "platform/dos/file_transfer.h"
#include "platform/dos/link_rule.h"
#include "platform/dos/link_rule_posix.h"
#include "platform/dos/name_resolution.h"

namespace dos {
namespace {

// The descriptor behind a file's handle.
int DescriptorOf(std::intptr_t handle) { return static_cast<int>(handle); }

}  // namespace

bool IsReadOnly(const std::string& host_path) {
  struct stat st {};
  if (stat(host_path.c_str(), &st) != 0) return false;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

Error File::Open(std::string_view name, Mode mode) {
  Close();
  if (name.empty()) return Error::kFileNotFound;
  std::string path = ResolveName(name);
  std::string target;
  if (Error e =
          FollowAllowedLinks(path, mode == Mode::kRead ? LinkUse::kRead : LinkUse::kWrite, target);
      e != Error::kNone) {
    return e;
  }
  struct stat st {};
  bool exists = ::lstat(target.c_str(), &st) == 0;
  // Only a link of /proc's kind is still a link here (see FollowAllowedLinks).
  const bool kernel_link = exists && S_ISLNK(st.st_mode);
  if (kernel_link) exists = ::stat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) return Error::kNotRegularFile;
  // O_NONBLOCK: a FIFO or a device put in a file's place must not hold the
  // open (or, later, a read) until someone writes to it. O_NOFOLLOW: the
  // links were followed above, under their rule; one planted since is refused.
  int flags = O_CLOEXEC | O_NONBLOCK | (kernel_link ? 0 : O_NOFOLLOW);
  switch (mode) {
    case Mode::kRead: flags |= O_RDONLY; break;
    case Mode::kReadWrite:
      if (exists && IsReadOnly(target)) return Error::kAccessDenied;
      flags |= O_RDWR;
      break;
    case Mode::kCreate:
      if (exists && IsReadOnly(target)) return Error::kAccessDenied;
      // An existing file is emptied only once it is known to be a file.
      flags |= O_RDWR | (exists ? 0 : O_CREAT | O_EXCL);
      break;
  }
  int fd = ::open(target.c_str(), flags, 0666);
  if (fd < 0) {
    int err = errno;
    if (err == ELOOP) return Error::kForeignLink;
    if (err == EEXIST) return Error::kAccessDenied;  // made by another program just now
    if (err == ENOENT && mode != Mode::kCreate) {
      // DOS tells a missing directory apart from a missing file.
      std::size_t slash = path.rfind('/');
      if (slash != std::string::npos && slash > 0 && !IsDirectory(path.substr(0, slash))) {
        return Error::kPathNotFound;
      }
    }
    if (err == ENOENT && mode == Mode::kCreate) return Error::kPathNotFound;
    return FromErrno(err);
  }
  auto refuse = [fd](Error e) {
    ::close(fd);
    return e;
  };
  if (fstat(fd, &st) != 0) return refuse(FromErrno(errno));
  if (!S_ISREG(st.st_mode)) return refuse(Error::kNotRegularFile);
  if (mode != Mode::kRead) {
    if (Error e = CheckHardLinks(target, st); e != Error::kNone) return refuse(e);
  }
  // Reads and writes of a regular file wait for the disk as they always did.
  if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) return refuse(FromErrno(errno));
  if (mode == Mode::kCreate && exists && ::ftruncate(fd, 0) != 0) return refuse(FromErrno(errno));
  handle_ = fd;
  position_ = 0;
  // The name the file was opened under: the link, when it came through one,
  // so that the checks on its name see a link replaced as well.
  host_path_ = std::move(path);
  return Error::kNone;
}

Error File::Close() {
  if (!is_open()) return Error::kNone;
  int rc = ::close(DescriptorOf(handle_));
  handle_ = kNoHandle;
  return rc == 0 ? Error::kNone : FromErrno(errno);
}

Error File::Seek(std::int64_t offset) {
  if (!is_open()) return Error::kFileNotOpen;
  if (offset < 0) return Error::kDiskRead;
  position_ = offset;
  return Error::kNone;
}

std::int64_t File::Size() const {
  struct stat st {};
  if (!is_open() || fstat(DescriptorOf(handle_), &st) != 0) return -1;
  return st.st_size;
}

namespace host {

Transfer ReadOnce(std::intptr_t handle, std::int64_t position, void* buffer, std::size_t n) {
  for (;;) {
    ssize_t got = ::pread(DescriptorOf(handle), buffer, n, static_cast<off_t>(position));
    if (got >= 0) return {static_cast<std::size_t>(got), Error::kNone};
    if (errno != EINTR) return {0, Error::kDiskRead};
  }
}

Transfer WriteOnce(std::intptr_t handle, std::int64_t position, const void* buffer, std::size_t n) {
  for (;;) {
    ssize_t put = ::pwrite(DescriptorOf(handle), buffer, n, static_cast<off_t>(position));
    if (put >= 0) return {static_cast<std::size_t>(put), Error::kNone};
    if (errno != EINTR)
      return {0, errno == ENOSPC || errno == EDQUOT || errno == EFBIG ? Error::kDiskFull
                                                                      : Error::kDiskWrite};
  }
}

}  // namespace host

Error File::Sync() {
  if (!is_open()) return Error::kFileNotOpen;
  return ::fsync(DescriptorOf(handle_)) == 0 ? Error::kNone : Error::kDiskWrite;
}

bool File::StillAtItsName() const {
  struct stat open_file {};
  struct stat named {};
  if (!is_open() || fstat(DescriptorOf(handle_), &open_file) != 0 ||
      stat(host_path_.c_str(), &named) != 0) {
    return false;
  }
  return open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

void File::Reserve(std::size_t n) {
#if defined(__linux__)
  // Room that is there already is left as it is; a file system without
  // the call, or without the room, says so, and the write goes on as it
  // would have.
  if (is_open()) {
    (void)::fallocate(DescriptorOf(handle_), FALLOC_FL_KEEP_SIZE, static_cast<off_t>(position_),
                      static_cast<off_t>(n));
  }
#else
  (void)n;
#endif
}

Error File::Truncate() {
  if (!is_open()) return Error::kFileNotOpen;
  return ::ftruncate(DescriptorOf(handle_), static_cast<off_t>(position_)) == 0 ? Error::kNone
                                                                                : FromErrno(errno);
}

}  // namespace dos
