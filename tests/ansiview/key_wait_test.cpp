#include "ansiview/key_wait.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "tests/ansiview/test_support.h"

namespace ansiview {
namespace {

using ansiview_test::Pty;

// Waits (a bounded while) until the terminal has been switched to raw mode.
bool BecomesRaw(const Pty& pty) {
  for (int i = 0; i < 2000; ++i) {
    if (pty.IsRaw()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

tcflag_t LocalModes(int fd) {
  termios mode{};
  ::tcgetattr(fd, &mode);
  return mode.c_lflag;
}

TEST(WaitForKey, TakesTheWholeKeyWithoutEchoAndRestoresTheTerminal) {
  Pty pty;
  tcflag_t before = LocalModes(pty.slave());
  ASSERT_NE(before & ECHO, 0u);
  std::thread user([&] {
    if (BecomesRaw(pty)) (void)::write(pty.master(), "\x1b[A", 3);  // an arrow key
  });
  EXPECT_EQ(WaitForKey(pty.slave()), KeyWait::kKey);
  user.join();
  EXPECT_EQ(LocalModes(pty.slave()), before);
  EXPECT_EQ(pty.PendingInput(), 0) << "the rest of the key was left for the shell";
  EXPECT_EQ(pty.DrainMaster(), "") << "the key was echoed";
}

TEST(WaitForKey, AKeyTypedAheadCounts) {
  Pty pty;
  pty.Press("q");
  ASSERT_EQ(pty.PendingInput(), 1);
  EXPECT_EQ(WaitForKey(pty.slave()), KeyWait::kKey);
  EXPECT_EQ(pty.PendingInput(), 0);
}

TEST(WaitForKey, ReturnsAtOnceWithoutATerminal) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  EXPECT_EQ(WaitForKey(-1), KeyWait::kNoTerminal);
  // A pipe nobody writes to would block a read.
  EXPECT_EQ(WaitForKey(fds[0]), KeyWait::kNoTerminal);
  ::close(fds[0]);
  ::close(fds[1]);
}

// The wait runs in a child under an alarm, so a wait that does not end at the
// hang-up fails here (killed by SIGALRM) instead of hanging the suite.
TEST(WaitForKey, EndsWhenTheTerminalHangsUp) {
  Pty pty;
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pty.master());  // the parent's close alone must hang the terminal up
    ::alarm(10);
    ::_exit(WaitForKey(pty.slave()) == KeyWait::kTerminalGone ? 0 : 2);
  }
  ASSERT_TRUE(BecomesRaw(pty));
  pty.CloseMaster();
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_FALSE(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
      << "the wait went on after the hang-up";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "status " << status << " (2: no hang-up seen)";
}

// A child waiting for a key on the terminal; it ends with status 0 on a key.
pid_t StartWaiting(const Pty& pty) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(10);
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);  // the crash signals leave no core behind
    ::_exit(WaitForKey(pty.slave()) == KeyWait::kKey ? 0 : 3);
  }
  return child;
}

TEST(WaitForKey, EverySignalThatEndsTheProgramRestoresTheTerminalFirst) {
  std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                              SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                              SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};
  signals.push_back(SIGRTMIN);
  signals.push_back(SIGRTMAX);
  for (int sig : signals) {
    Pty pty;
    const tcflag_t before = LocalModes(pty.slave());
    const pid_t child = StartWaiting(pty);
    ASSERT_GE(child, 0);
    ASSERT_TRUE(BecomesRaw(pty)) << strsignal(sig);
    ::kill(child, sig);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig)
        << strsignal(sig) << ": status " << status;
    EXPECT_EQ(LocalModes(pty.slave()), before) << strsignal(sig) << " left the terminal raw";
  }
}

TEST(WaitForKey, AStopFromOutsideGivesTheTerminalBackAndContinuingTakesItAgain) {
  Pty pty;
  const tcflag_t before = LocalModes(pty.slave());
  const pid_t child = StartWaiting(pty);
  ASSERT_GE(child, 0);
  ASSERT_TRUE(BecomesRaw(pty));
  ::kill(child, SIGTSTP);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
  // SIGSTOP where no job-control shell is above the test (an orphaned process
  // group, whose stop signals the kernel drops).
  EXPECT_TRUE(WIFSTOPPED(status) && (WSTOPSIG(status) == SIGTSTP || WSTOPSIG(status) == SIGSTOP))
      << "status " << status;
  EXPECT_EQ(LocalModes(pty.slave()), before) << "stopped with the terminal raw";
  ::kill(child, SIGCONT);
  EXPECT_TRUE(BecomesRaw(pty)) << "continued without taking the terminal again";
  ASSERT_EQ(::write(pty.master(), "q", 1), 1);
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(LocalModes(pty.slave()), before);
}

}  // namespace
}  // namespace ansiview
