#include "platform/termrestore/emergency_restore.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/dos/ending_signals_posix.h"
#include "platform/dos/pending_removal.h"

namespace term::emergency {
namespace {

using dos::ForEachEndingSignal;

struct State {
  volatile sig_atomic_t armed = 0;
  int tty_fd = -1;
  termios shell_modes{};
  char reset[512] = {};
  std::size_t reset_length = 0;
  int saved_stderr = -1;
  int capture_fd = -1;
  std::array<struct sigaction, NSIG> previous{};  // by signal number
  std::array<bool, NSIG> handled{};
  volatile sig_atomic_t resumed = 0;
  bool at_exit_registered = false;
};

State& TheState() {
  static State state;
  return state;
}

void WriteAll(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    ssize_t n = write(fd, data, length);
    if (n <= 0) return;
    data += n;
    length -= static_cast<std::size_t>(n);
  }
}

// Puts standard error back and copies what was captured to it.
void ReleaseStderr(State& s) {
  if (s.saved_stderr < 0) return;
  dup2(s.saved_stderr, STDERR_FILENO);
  close(s.saved_stderr);
  s.saved_stderr = -1;
  char buffer[4096];
  off_t offset = 0;
  for (;;) {
    ssize_t n = pread(s.capture_fd, buffer, sizeof buffer, offset);
    if (n <= 0) break;
    WriteAll(STDERR_FILENO, buffer, static_cast<std::size_t>(n));
    offset += n;
  }
  close(s.capture_fd);
  s.capture_fd = -1;
}

// Runs with every signal blocked, so that a second signal cannot cut the
// restore short, and tcsetattr works in a background process too (SIGTTOU).
void OnEndingSignal(int sig) {
  const int saved_errno = errno;
  RestoreNow();
  dos::RemovePendingFiles();
  // The process ends with the signal's own status: its default action,
  // pending now and delivered as soon as it is unblocked.
  dos::TakeDefaultAction(sig);
  errno = saved_errno;
}

// The terminal as the shell had it, without giving up the arming: the
// process stops and, once continued, takes the terminal again.
void OnStop(int sig) {
  const int saved_errno = errno;
  State& s = TheState();
  if (s.armed) {
    WriteAll(s.tty_fd, s.reset, s.reset_length);
    tcsetattr(s.tty_fd, TCSANOW, &s.shell_modes);
  }
  // Stops here; the process goes on from here once continued, SIGCONT then
  // waiting behind the handler's mask. In a process group without a
  // job-control shell (orphaned) the kernel drops the stop instead: the
  // sender asked for one, so it is made with SIGSTOP, which none can drop.
  dos::TakeDefaultAction(sig);
  sigset_t pending;
  if (sigpending(&pending) == 0 && sigismember(&pending, SIGCONT) != 1) raise(SIGSTOP);
  s.resumed = 1;
  struct sigaction action {};
  action.sa_handler = OnStop;
  sigfillset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
  errno = saved_errno;
}

void OnContinue(int) { TheState().resumed = 1; }

// The job-control signals: stopped from outside, continued.
constexpr int kStopSignals[] = {SIGTSTP, SIGCONT};

void AtExit() { RestoreNow(); }

// Opens an unnamed scratch file for standard error.
int OpenCapture() {
  const char* dir = std::getenv("TMPDIR");
  std::string pattern =
      std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/quillpost-stderr.XXXXXX";
  int fd = mkstemp(pattern.data());
  if (fd < 0) return -1;
  unlink(pattern.c_str());
  return fd;
}

}  // namespace

void Arm(int tty_fd, const termios& shell_modes, bool capture_stderr) {
  State& s = TheState();
  if (s.armed) return;
  s.tty_fd = tty_fd;
  s.shell_modes = shell_modes;
  s.reset_length = 0;
  if (capture_stderr) {
    std::fflush(stderr);
    int capture = OpenCapture();
    int saved = capture >= 0 ? fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3) : -1;
    if (saved >= 0 && dup2(capture, STDERR_FILENO) >= 0) {
      s.saved_stderr = saved;
      s.capture_fd = capture;
    } else {
      if (saved >= 0) close(saved);
      if (capture >= 0) close(capture);
    }
  }
  if (!s.at_exit_registered) {
    std::atexit(AtExit);
    s.at_exit_registered = true;
  }
  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  sigfillset(&action.sa_mask);
  ForEachEndingSignal([&s, &action](int sig) {
    const auto i = static_cast<std::size_t>(sig);
    struct sigaction& previous = s.previous[i];
    s.handled[i] = sigaction(sig, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN &&
                   sigaction(sig, &action, nullptr) == 0;
  });
  s.resumed = 0;
  for (int sig : kStopSignals) {
    const auto i = static_cast<std::size_t>(sig);
    struct sigaction stop {};
    stop.sa_handler = sig == SIGTSTP ? OnStop : OnContinue;
    sigfillset(&stop.sa_mask);
    // No SA_RESTART: a wait for a key returns, so the program sees Resumed().
    s.handled[i] = sigaction(sig, nullptr, &s.previous[i]) == 0 &&
                   s.previous[i].sa_handler != SIG_IGN && sigaction(sig, &stop, nullptr) == 0;
  }
  s.armed = 1;
}

void SetResetSequence(std::string_view bytes) {
  State& s = TheState();
  sigset_t all, old;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &old);
  s.reset_length = std::min(bytes.size(), sizeof s.reset);
  std::memcpy(s.reset, bytes.data(), s.reset_length);
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

void Disarm() {
  State& s = TheState();
  if (!s.armed) return;
  s.armed = 0;
  std::fflush(stderr);
  ReleaseStderr(s);
  auto put_back = [&s](int sig) {
    const auto i = static_cast<std::size_t>(sig);
    if (s.handled[i]) sigaction(sig, &s.previous[i], nullptr);
    s.handled[i] = false;
  };
  ForEachEndingSignal(put_back);
  for (int sig : kStopSignals) put_back(sig);
}

void RestoreNow() {
  State& s = TheState();
  if (!s.armed) return;
  s.armed = 0;
  WriteAll(s.tty_fd, s.reset, s.reset_length);
  tcsetattr(s.tty_fd, TCSANOW, &s.shell_modes);
  ReleaseStderr(s);
}

bool Resumed() {
  State& s = TheState();
  if (!s.resumed) return false;
  s.resumed = 0;
  return true;
}

bool armed() { return TheState().armed != 0; }

}  // namespace term::emergency
