#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "ansiview/key_wait.h"
#include "platform/termrestore/emergency_restore.h"

namespace ansiview {
namespace {

termios RawModes(const termios& saved) {
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

// Waits for a key; false once the terminal can no longer deliver one (hung
// up: the read gives 0 or EIO).
bool AwaitKey(int fd, const termios& raw) {
  pollfd watch{fd, POLLIN, 0};
  for (;;) {
    const int ready = ::poll(&watch, 1, -1);
    // Stopped from outside and continued: the shell had the terminal meanwhile.
    if (term::emergency::Resumed()) ::tcsetattr(fd, TCSANOW, &raw);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (watch.revents == 0) continue;
    // An escape sequence of one key arrives in one piece; the rest is
    // discarded below.
    std::array<char, 64> key{};
    const ssize_t got = ::read(fd, key.data(), key.size());
    if (got > 0) return true;
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return false;
  }
}

}  // namespace

KeyWait WaitForKey(int fd) {
  termios saved{};
  if (fd < 0 || ::isatty(fd) != 1 || ::tcgetattr(fd, &saved) != 0) return KeyWait::kNoTerminal;

  // Every signal that ends the program puts the terminal back first, by the
  // routine kwqinst's screen uses; a stop from outside gives it back too.
  term::emergency::Arm(fd, saved, false);
  const termios raw = RawModes(saved);
  KeyWait result = KeyWait::kNoTerminal;
  if (::tcsetattr(fd, TCSANOW, &raw) == 0) {
    result = AwaitKey(fd, raw) ? KeyWait::kKey : KeyWait::kTerminalGone;
    ::tcflush(fd, TCIFLUSH);
    ::tcsetattr(fd, TCSANOW, &saved);
  }
  term::emergency::Disarm();
  return result;
}

}  // namespace ansiview
