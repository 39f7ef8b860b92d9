#include "ansiview/key_wait.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <thread>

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
  WaitForKey(pty.slave());
  user.join();
  EXPECT_EQ(LocalModes(pty.slave()), before);
  EXPECT_EQ(pty.PendingInput(), 0) << "the rest of the key was left for the shell";
  EXPECT_EQ(pty.DrainMaster(), "") << "the key was echoed";
}

TEST(WaitForKey, AKeyTypedAheadCounts) {
  Pty pty;
  pty.Press("q");
  ASSERT_EQ(pty.PendingInput(), 1);
  WaitForKey(pty.slave());
  EXPECT_EQ(pty.PendingInput(), 0);
}

TEST(WaitForKey, ReturnsAtOnceWithoutATerminal) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  WaitForKey(-1);
  WaitForKey(fds[0]);  // a pipe nobody writes to would block a read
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
    WaitForKey(pty.slave());
    ::_exit(0);
  }
  ASSERT_TRUE(BecomesRaw(pty));
  pty.CloseMaster();
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_FALSE(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
      << "the wait went on after the hang-up";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(WaitForKey, ATerminationSignalRestoresTheTerminalFirst) {
  Pty pty;
  tcflag_t before = LocalModes(pty.slave());
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::alarm(10);
    WaitForKey(pty.slave());
    ::_exit(0);
  }
  ASSERT_TRUE(BecomesRaw(pty));
  ::kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
  EXPECT_EQ(LocalModes(pty.slave()), before);
}

}  // namespace
}  // namespace ansiview
