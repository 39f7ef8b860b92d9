#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/file.h"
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
  struct stat st {};
  bool exists = stat(path.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) return Error::kAccessDenied;
  int flags = O_CLOEXEC;
  switch (mode) {
    case Mode::kRead: flags |= O_RDONLY; break;
    case Mode::kReadWrite:
      if (exists && IsReadOnly(path)) return Error::kAccessDenied;
      flags |= O_RDWR;
      break;
    case Mode::kCreate:
      if (exists && IsReadOnly(path)) return Error::kAccessDenied;
      flags |= O_RDWR | O_CREAT | O_TRUNC;
      break;
  }
  int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) {
    int err = errno;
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
  handle_ = fd;
  position_ = 0;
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

std::size_t File::Read(void* buffer, std::size_t n, Error* error) {
  if (error != nullptr) *error = Error::kNone;
  if (!is_open()) {
    if (error != nullptr) *error = Error::kFileNotOpen;
    return 0;
  }
  auto* out = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < n) {
    ssize_t got =
        ::pread(DescriptorOf(handle_), out + done, n - done, static_cast<off_t>(position_));
    if (got < 0) {
      if (errno == EINTR) continue;
      if (error != nullptr) *error = Error::kDiskRead;
      break;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
    position_ += got;
  }
  return done;
}

std::size_t File::Write(const void* buffer, std::size_t n, Error* error) {
  if (error != nullptr) *error = Error::kNone;
  if (!is_open()) {
    if (error != nullptr) *error = Error::kFileNotOpen;
    return 0;
  }
  const auto* in = static_cast<const char*>(buffer);
  std::size_t done = 0;
  while (done < n) {
    ssize_t put =
        ::pwrite(DescriptorOf(handle_), in + done, n - done, static_cast<off_t>(position_));
    if (put < 0) {
      if (errno == EINTR) continue;
      if (error != nullptr)
        *error = errno == ENOSPC || errno == EDQUOT || errno == EFBIG ? Error::kDiskFull
                                                                      : Error::kDiskWrite;
      break;
    }
    done += static_cast<std::size_t>(put);
    position_ += put;
  }
  return done;
}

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

Error File::Truncate() {
  if (!is_open()) return Error::kFileNotOpen;
  return ::ftruncate(DescriptorOf(handle_), static_cast<off_t>(position_)) == 0 ? Error::kNone
                                                                                : FromErrno(errno);
}

}  // namespace dos
