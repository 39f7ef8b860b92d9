/*
 * Exercises dos::FileLock on scratch files: one holder at a time, release by call or by
 * destruction, and a separate result for a file that cannot be opened. Both contenders live in one
 * process, so the lock has to exclude by object and not by process.
 */
#include "platform/dos/file_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

#include "tests/support/scratch_dir.h"

namespace {

using std::chrono::milliseconds;
using Result = dos::FileLock::Result;

TEST(FileLock, IsExclusiveUntilReleasedAndWaitsBeforeGivingUp) {
  ScratchDir dir;
  ScratchDir::Write("KW.TAG", "x");
  dos::FileLock first;
  ASSERT_EQ(first.Acquire("KW.TAG", milliseconds(0)), Result::kLocked);
  EXPECT_TRUE(first.held());

  // Another handle of the file, opened and closed, leaves the lock in place.
  ::close(::open("KW.TAG", O_RDWR));

  dos::FileLock second;
  auto started = std::chrono::steady_clock::now();
  // The first lock is still held, so this call must use up its 60 ms before it reports kBusy.
  EXPECT_EQ(second.Acquire("KW.TAG", milliseconds(60)), Result::kBusy);
  EXPECT_GE(std::chrono::steady_clock::now() - started, milliseconds(60));
  EXPECT_FALSE(second.held());

  first.Release();
  EXPECT_FALSE(first.held());
  EXPECT_EQ(second.Acquire("KW.TAG", milliseconds(0)), Result::kLocked);
}

TEST(FileLock, EndsWithItsObject) {
  ScratchDir dir;
  ScratchDir::Write("KW.TAG", "x");
  {
    dos::FileLock gone;
    ASSERT_EQ(gone.Acquire("KW.TAG", milliseconds(0)), Result::kLocked);
  }
  // With no waiting time allowed, success here means the destructor had already let go.
  dos::FileLock next;
  EXPECT_EQ(next.Acquire("KW.TAG", milliseconds(0)), Result::kLocked);
}

TEST(FileLock, AFileThatCannotBeOpenedIsUnavailable) {
  ScratchDir dir;
  dos::FileLock lock;
  EXPECT_EQ(lock.Acquire("MISSING.TAG", milliseconds(0)), Result::kUnavailable);
  EXPECT_FALSE(lock.held());
}

}  // namespace
