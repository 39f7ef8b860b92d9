#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>

#include "platform/dos/new_file.h"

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

bool WriteAll(int fd, std::string_view contents, Error* error) {
  std::size_t done = 0;
  while (done < contents.size()) {
    ssize_t put = ::write(fd, contents.data() + done, contents.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (error != nullptr)
        *error = put < 0 && errno == ENOSPC ? Error::kDiskFull : Error::kDiskWrite;
      return false;
    }
    done += static_cast<std::size_t>(put);
  }
  return true;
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
  bool written = WriteAll(fd, contents, error);
  if (::close(fd) != 0 && written) {
    written = false;
    if (error != nullptr) *error = Error::kDiskWrite;
  }
  if (!written) ::unlink(host_path.c_str());
  return written ? NewFile::kCreated : NewFile::kWriteFailed;
}

}  // namespace

NewFile CreateNewFile(const std::string& host_path, std::string_view contents, Error* error) {
  if (error != nullptr) *error = Error::kNone;
  std::string temp;
  int fd = OpenUniqueBeside(host_path, temp);
  if (fd < 0) return CannotCreate(errno, error);
  bool written = WriteAll(fd, contents, error);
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
