#include "platform/dos/pending_removal.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs `body` in a child that registers "part.tmp" and then waits to be ended
// by `sig`; returns the child's status.
int EndedWhileRegistered(int sig, bool released, void (*before)() = nullptr) {
  const pid_t child = fork();
  if (child == 0) {
    if (before != nullptr) before();
    ScratchDir::Write("part.tmp", "half");
    dos::PendingRemoval removal(fs::absolute("part.tmp").string());
    if (released) removal.Release();
    raise(sig);
    _exit(0);  // an ignored signal lets the child come here
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

TEST(PendingRemoval, ARegisteredNameGoesWithTheSignalThatEndsTheProcess) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGPIPE, SIGALRM, SIGRTMIN}) {
    ScratchDir dir;
    const int status = EndedWhileRegistered(sig, false);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << strsignal(sig);
    EXPECT_FALSE(fs::exists("part.tmp")) << strsignal(sig);
  }
}

TEST(PendingRemoval, AReleasedNameOrAnIgnoredSignalLeavesTheFile) {
  {
    ScratchDir dir;
    const int status = EndedWhileRegistered(SIGTERM, true);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_TRUE(fs::exists("part.tmp")) << "the name had become the file's own";
  }
  {
    ScratchDir dir;
    // nohup's SIGHUP stays ignored: the process goes on and removes nothing.
    const int status = EndedWhileRegistered(SIGHUP, false, [] { signal(SIGHUP, SIG_IGN); });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(fs::exists("part.tmp"));
  }
}

}  // namespace
