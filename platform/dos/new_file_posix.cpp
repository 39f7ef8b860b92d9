#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>

#include "platform/dos/disk_write_posix.h"
#include "platform/dos/link_rule_posix.h"
#include "platform/dos/new_file.h"
#include "platform/dos/pending_removal.h"

namespace dos {
namespace {

constexpr int kNameTries = 100;
constexpr int kCreateFlags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

// A name in the folder of `host_path` that no other process picks: the
// process number, a count and the clock, made exclusively.
int OpenUniqueBeside(const std::string& host_path, std::string& temp) {
  static std::atomic<unsigned> count{0};
  std::size_t slash = host_path.rfind('/');
  std::string folder = slash == std::string::npos ? "" : host_path.substr(0, slash + 1);
  auto clock =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  for (int i = 0; i < kNameTries; ++i) {
    temp = folder + ".new" + std::to_string(::getpid()) + "-" + std::to_string(count++) + "-" +
           std::to_string(clock % 1000000) + "~";
    int fd = ::open(temp.c_str(), kCreateFlags, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// The whole of `contents` from the start of the new file, through the save
// code's one write loop: false, with `error` set, when it stops short (a full
// disk, a quota or a file-size limit is told as a full disk).
bool WriteContents(int fd, std::string_view contents, Error* error) {
  const int err = WriteAll(fd, contents, 0);
  if (err != 0 && error != nullptr) *error = WriteError(err);
  return err == 0;
}

NewFile CannotCreate(int err, Error* error) {
  if (error != nullptr) *error = err == ENOENT ? Error::kPathNotFound : FromErrno(err);
  return NewFile::kCannotCreate;
}

// For file systems without hard links: made under its own name, the file is
// briefly seen empty.
NewFile CreateInPlace(const std::string& host_path, std::string_view contents, Error* error) {
  int fd = ::open(host_path.c_str(), kCreateFlags, 0666);
  if (fd < 0) return errno == EEXIST ? NewFile::kExists : CannotCreate(errno, error);
  bool written = WriteContents(fd, contents, error);
  if (::close(fd) != 0 && written) {
    written = false;
    if (error != nullptr) *error = Error::kDiskWrite;
  }
  if (!written) ::unlink(host_path.c_str());
  return written ? NewFile::kCreated : NewFile::kWriteFailed;
}

// Made with no name at all and linked under its own once complete: nothing
// to clean up whatever ends the process. kCannotCreate with errno
// EOPNOTSUPP where the system cannot do it.
NewFile CreateUnnamed(const std::string& host_path, std::string_view contents, Error* error) {
#ifdef O_TMPFILE
  const int fd = ::open(FolderOfPath(host_path).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
#else
  const int fd = -1;
  errno = EOPNOTSUPP;
#endif
  if (fd < 0) {
    if (errno == EISDIR || errno == EINVAL) errno = EOPNOTSUPP;
    return errno == EOPNOTSUPP ? NewFile::kCannotCreate : CannotCreate(errno, error);
  }
  // O_TMPFILE takes the mode as given; a named file would have had the umask.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  bool written = ::fchmod(fd, 0666 & ~mask) == 0 && WriteContents(fd, contents, error);
  NewFile result = NewFile::kWriteFailed;
  if (written) {
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    // linkat never replaces what has the name, a dangling link included.
    if (::linkat(AT_FDCWD, self, AT_FDCWD, host_path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      result = NewFile::kCreated;
    } else if (errno == EEXIST) {
      result = NewFile::kExists;
    } else if (errno == ENOENT && ::access("/proc/self/fd", F_OK) != 0) {
      errno = EOPNOTSUPP;  // no /proc to name it through
      result = NewFile::kCannotCreate;
    } else {
      result = CannotCreate(errno, error);
    }
  }
  const int err = errno;
  if (::close(fd) != 0 && result == NewFile::kCreated) {
    ::unlink(host_path.c_str());
    if (error != nullptr) *error = Error::kDiskWrite;
    return NewFile::kWriteFailed;
  }
  errno = err;
  return result;
}

}  // namespace

NewFile CreateNewFile(const std::string& host_path, std::string_view contents, Error* error) {
  if (error != nullptr) *error = Error::kNone;
  if (NewFile made = CreateUnnamed(host_path, contents, error);
      made != NewFile::kCannotCreate || errno != EOPNOTSUPP) {
    return made;
  }
  if (error != nullptr) *error = Error::kNone;
  std::string temp;
  int fd = OpenUniqueBeside(host_path, temp);
  if (fd < 0) return CannotCreate(errno, error);
  // Its second name must not outlive the run, a signal's end included.
  PendingRemoval removal(temp);
  bool written = WriteContents(fd, contents, error);
  if (::close(fd) != 0 && written) {
    written = false;
    if (error != nullptr) *error = Error::kDiskWrite;
  }
  NewFile result = NewFile::kWriteFailed;
  if (written) {
    // A hard link to a name refuses to replace anything that has it.
    if (::link(temp.c_str(), host_path.c_str()) == 0) {
      result = NewFile::kCreated;
    } else if (errno == EEXIST) {
      result = NewFile::kExists;
    } else if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS || errno == EMLINK) {
      result = CreateInPlace(host_path, contents, error);
    } else {
      result = CannotCreate(errno, error);
    }
  }
  ::unlink(temp.c_str());
  return result;
}

}  // namespace dos
