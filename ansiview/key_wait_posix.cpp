#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "ansiview/key_wait.h"

namespace ansiview {
namespace {

// The signals that end the program; they are held back while the terminal is
// raw, so that it is never left that way.
sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&set, sig);
  return set;
}

// Returns the number of the signal that arrived, or 0 once a key was read or
// the terminal can no longer deliver one.
int AwaitKeyOrSignal(int fd, int signal_fd) {
  std::array<pollfd, 2> watch{{{fd, POLLIN, 0}, {signal_fd, POLLIN, 0}}};
  nfds_t count = signal_fd >= 0 ? 2 : 1;
  for (;;) {
    int ready = ::poll(watch.data(), count, -1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return 0;
    }
    if (count == 2 && (watch[1].revents & POLLIN) != 0) {
      signalfd_siginfo info{};
      if (::read(signal_fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        return static_cast<int>(info.ssi_signo);
      }
    }
    if (watch[0].revents != 0) {
      // An escape sequence of one key arrives in one piece; the rest is
      // discarded below.
      std::array<char, 64> key{};
      ssize_t got = ::read(fd, key.data(), key.size());
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      return 0;
    }
  }
}

}  // namespace

void WaitForKey(int fd) {
  termios saved{};
  if (fd < 0 || ::isatty(fd) != 1 || ::tcgetattr(fd, &saved) != 0) return;

  sigset_t ending = EndingSignals();
  sigset_t previous;
  ::sigprocmask(SIG_BLOCK, &ending, &previous);
  int signal_fd = ::signalfd(-1, &ending, SFD_CLOEXEC);

  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  int signo = 0;
  if (::tcsetattr(fd, TCSANOW, &raw) == 0) {
    signo = AwaitKeyOrSignal(fd, signal_fd);
    ::tcflush(fd, TCIFLUSH);
    ::tcsetattr(fd, TCSANOW, &saved);
  }

  if (signal_fd >= 0) ::close(signal_fd);
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
  if (signo != 0) ::raise(signo);
}

}  // namespace ansiview
