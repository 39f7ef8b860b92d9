#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <string>

// The lock another copy of the program would hold on a file, taken here with
// the system's own call so that the program's locking is not checked against
// itself.
class HeldLock {
 public:
  explicit HeldLock(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CLOEXEC)) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    locked_ = fd_ >= 0 && ::fcntl(fd_, F_OFD_SETLK, &whole) == 0;
  }
  ~HeldLock() { Release(); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

  bool locked() const { return locked_; }
  void Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    locked_ = false;
  }

 private:
  int fd_;
  bool locked_ = false;
};
