#include "platform/termrestore/emergency_restore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace term {
namespace {

// A pseudo-terminal in cooked mode, and a pipe standing in for the
// terminal's standard error, kept by the test while a child process takes
// the terminal over and ends in some way.
class Terminal {
 public:
  Terminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master_);
    unlockpt(master_);
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    termios modes{};
    tcgetattr(slave_, &modes);
    modes.c_lflag |= ICANON | ECHO | ISIG;
    modes.c_iflag |= ICRNL | IXON;
    tcsetattr(slave_, TCSANOW, &modes);
    if (pipe(err_) != 0) err_[0] = err_[1] = -1;
  }
  ~Terminal() {
    close(master_);
    close(slave_);
    close(err_[0]);
  }

  // Runs `end` in a child that has run `prepare`, armed the restore on the
  // terminal, put it in raw mode and written to standard error; returns the
  // wait status.
  template <typename End, typename Prepare = void (*)()>
  int RunChild(
      End end, Prepare prepare = [] {}) {
    pid_t pid = fork();
    if (pid == 0) {
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      prepare();
      dup2(err_[1], STDERR_FILENO);
      termios shell{};
      tcgetattr(slave_, &shell);
      emergency::Arm(slave_, shell, true);
      emergency::SetResetSequence("<reset>");
      termios raw = shell;
      cfmakeraw(&raw);
      tcsetattr(slave_, TCSANOW, &raw);
      const char note[] = "note on stderr\n";
      if (write(STDERR_FILENO, note, sizeof note - 1) < 0) _exit(90);
      end();
      _exit(91);  // `end` was to end the process
    }
    close(err_[1]);
    int status = 0;
    // A child that stopped instead of ending would hold the test for ever:
    // it is killed, and its status tells that it stopped.
    waitpid(pid, &status, WUNTRACED);
    if (WIFSTOPPED(status)) {
      kill(pid, SIGKILL);
      int killed = 0;
      waitpid(pid, &killed, 0);
    }
    return status;
  }

  std::string TerminalOutput() { return ReadAll(master_); }
  std::string Stderr() { return ReadAll(err_[0]); }
  termios Modes() const {
    termios modes{};
    tcgetattr(slave_, &modes);
    return modes;
  }

 private:
  static std::string ReadAll(int fd) {
    fcntl(fd, F_SETFL, O_NONBLOCK);
    std::string out;
    char buffer[256];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
      out.append(buffer, static_cast<std::size_t>(n));
    return out;
  }

  int master_ = -1;
  int slave_ = -1;
  int err_[2] = {-1, -1};
};

enum class DefaultAction { kEnds, kStops, kNone };

// What the signal does to a process that neither catches nor ignores it.
DefaultAction DefaultActionOf(int sig) {
  // The terminal's stop signals stop by default; in a process group without a
  // job-control shell above it the kernel drops them instead, which a raise
  // below would take for no action at all.
  if (sig == SIGTSTP || sig == SIGTTIN || sig == SIGTTOU) return DefaultAction::kStops;
  pid_t pid = fork();
  if (pid == 0) {
    signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    raise(sig);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, WUNTRACED);
  if (WIFSTOPPED(status)) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return DefaultAction::kStops;
  }
  return WIFSIGNALED(status) ? DefaultAction::kEnds : DefaultAction::kNone;
}

void ExpectRestored(Terminal& terminal) {
  const termios modes = terminal.Modes();
  EXPECT_NE(modes.c_lflag & ICANON, 0u);
  EXPECT_NE(modes.c_lflag & ECHO, 0u);
  EXPECT_NE(modes.c_lflag & ISIG, 0u);
  EXPECT_NE(modes.c_iflag & IXON, 0u);
  EXPECT_NE(terminal.TerminalOutput().find("<reset>"), std::string::npos);
  // What went to standard error while the screen was taken over is shown afterwards.
  EXPECT_EQ(terminal.Stderr(), "note on stderr\n");
}

// Every signal that would end the process gives the terminal back first and
// still ends it with that signal; the others (SIGWINCH, SIGCHLD...) leave the
// terminal to the program. Stop signals are ncurses' own business.
TEST(EmergencyRestore, EverySignalThatEndsTheProcessRestoresAndStillEndsIt) {
  int ending = 0;
  for (int sig = 1; sig <= SIGRTMAX; ++sig) {
    struct sigaction current {};
    // SIGKILL cannot be caught; the C library keeps a few signals to itself.
    if (sig == SIGKILL || sigaction(sig, nullptr, &current) != 0) continue;
    const DefaultAction action = DefaultActionOf(sig);
    if (action == DefaultAction::kStops) continue;
    SCOPED_TRACE(std::to_string(sig) + " " + strsignal(sig));
    Terminal terminal;
    const int status = terminal.RunChild([sig] { raise(sig); }, [sig] { signal(sig, SIG_DFL); });
    if (action == DefaultAction::kEnds) {
      ++ending;
      ASSERT_TRUE(WIFSIGNALED(status));
      EXPECT_EQ(WTERMSIG(status), sig);
      ExpectRestored(terminal);
    } else {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 91);
      EXPECT_EQ(terminal.TerminalOutput().find("<reset>"), std::string::npos);
      EXPECT_EQ(terminal.Modes().c_lflag & ICANON, 0u);
    }
  }
  // The loop reached the ordinary signals and the real-time ones.
  EXPECT_GT(ending, 20 + (SIGRTMAX - SIGRTMIN));
}

TEST(EmergencyRestore, AnIgnoredSignalStaysIgnored) {
  // nohup's SIGHUP, say: the program keeps running with the screen taken over.
  Terminal terminal;
  const int status = terminal.RunChild(
      [] {
        raise(SIGHUP);
        emergency::Disarm();
        struct sigaction after {};
        sigaction(SIGHUP, nullptr, &after);
        _exit(after.sa_handler == SIG_IGN ? 4 : 5);
      },
      [] { signal(SIGHUP, SIG_IGN); });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 4);
  EXPECT_EQ(terminal.TerminalOutput().find("<reset>"), std::string::npos);
  EXPECT_EQ(terminal.Modes().c_lflag & ICANON, 0u);
}

TEST(EmergencyRestore, ExitWithoutReleaseRestores) {
  Terminal terminal;
  const int status = terminal.RunChild([] { std::exit(3); });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  ExpectRestored(terminal);
}

TEST(EmergencyRestore, DisarmGivesStderrBackAndLeavesTheTerminalToItsOwner) {
  Terminal terminal;
  const int status = terminal.RunChild([] {
    emergency::Disarm();
    if (emergency::armed()) _exit(92);
    raise(SIGTERM);  // the default action again: no restore
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(terminal.Stderr(), "note on stderr\n");
  EXPECT_EQ(terminal.TerminalOutput().find("<reset>"), std::string::npos);
  EXPECT_EQ(terminal.Modes().c_lflag & ICANON, 0u);  // still raw: nobody restored it
}

volatile sig_atomic_t own_handler_calls = 0;
void OwnHandler(int) { own_handler_calls = own_handler_calls + 1; }

TEST(EmergencyRestore, DisarmPutsBackTheHandlersThatWereThere) {
  Terminal terminal;
  const int status = terminal.RunChild(
      [] {
        emergency::Disarm();
        raise(SIGUSR1);
        raise(SIGRTMIN + 1);
        _exit(own_handler_calls == 2 ? 6 : 7);
      },
      [] {
        signal(SIGUSR1, OwnHandler);
        signal(SIGRTMIN + 1, OwnHandler);
      });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 6);
}

}  // namespace
}  // namespace term
