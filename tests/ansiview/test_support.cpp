/*
 * Backs the tests' streams with kernel objects: an anonymous memory file whose contents can be
 * read back at any time, and a pseudo-terminal whose master end plays the user. Constructors throw
 * when a descriptor cannot be had. Press relies on PendingInput to see its bytes arrive, and
 * PendingInput briefly changes the terminal's mode to count them.
 */
#include "tests/ansiview/test_support.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <termios.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace ansiview_test {

MemoryFile::MemoryFile() : fd_(::memfd_create("kwansi-test", MFD_CLOEXEC)) {
  if (fd_ < 0) throw std::runtime_error("memfd_create failed");
}

MemoryFile::~MemoryFile() { ::close(fd_); }

std::string MemoryFile::Contents() const {
  std::string out;
  char block[65536];
  off_t at = 0;
  for (;;) {
    // Reading at an explicit offset leaves the descriptor's own position alone, so later writes
    // through it continue where they were.
    ssize_t got = ::pread(fd_, block, sizeof block, at);
    if (got <= 0) break;
    out.append(block, static_cast<std::size_t>(got));
    at += got;
  }
  return out;
}

Pty::Pty() {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
    throw std::runtime_error("no pseudo-terminal");
  }
  slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0) throw std::runtime_error("cannot open the pseudo-terminal");
}

Pty::~Pty() {
  CloseMaster();
  ::close(slave_);
}

void Pty::CloseMaster() {
  if (master_ >= 0) ::close(master_);
  // Makes a second call, such as the destructor's, do nothing.
  master_ = -1;
}

void Pty::Press(std::string_view keys) const {
  int before = PendingInput();
  if (::write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
    throw std::runtime_error("cannot type at the pseudo-terminal");
  }
  // Waits at most 2000 sleeps of a millisecond. Counting from `before` keeps older unread keys
  // from ending the wait early: with 2 bytes pending and 2 typed, it waits for 4.
  for (int i = 0; i < 2000 && PendingInput() < before + static_cast<int>(keys.size()); ++i) {
    ::usleep(1000);
  }
}

int Pty::PendingInput() const {
  termios mode{};
  ::tcgetattr(slave_, &mode);
  termios look = mode;
  look.c_lflag &= ~static_cast<tcflag_t>(ICANON);
  ::tcsetattr(slave_, TCSANOW, &look);
  int pending = 0;
  ::ioctl(slave_, FIONREAD, &pending);
  ::tcsetattr(slave_, TCSANOW, &mode);
  return pending;
}

std::string Pty::DrainMaster() const {
  std::string out;
  int flags = ::fcntl(master_, F_GETFL);
  ::fcntl(master_, F_SETFL, flags | O_NONBLOCK);
  char block[256];
  for (;;) {
    // In non-blocking mode an empty terminal makes this fail at once, which ends the loop.
    ssize_t got = ::read(master_, block, sizeof block);
    if (got <= 0) break;
    out.append(block, static_cast<std::size_t>(got));
  }
  ::fcntl(master_, F_SETFL, flags);
  return out;
}

bool Pty::IsRaw() const {
  termios mode{};
  if (::tcgetattr(slave_, &mode) != 0) return false;
  return (mode.c_lflag & (ICANON | ECHO)) == 0;
}

}  // namespace ansiview_test
