/*
 * Checks that dos::CreateNewFile makes a file whole or not at all, and only under a name that is
 * still free. The tests compare the whole listing of a scratch directory after each call, so a
 * leftover temporary name fails them just as a wrong result does. On POSIX a child process that
 * creates files without end is also killed at varying moments, and what it leaves is inspected.
 */
#include "platform/dos/new_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(CreateNewFile, MakesTheFileWithItsBytesAndLeavesNothingElse) {
  ScratchDir dir;
  dos::Error error = dos::Error::kDiskRead;
  // The length 7 is given because the bytes hold a NUL: five letters, the NUL and 0x01. Without it
  // the string would end after KWTAG.
  EXPECT_EQ(dos::CreateNewFile("KW.TAG", std::string("KWTAG\0\x01", 7), &error),
            dos::NewFile::kCreated);
  EXPECT_EQ(error, dos::Error::kNone);
  EXPECT_EQ(ScratchDir::Read("KW.TAG"), std::string("KWTAG\0\x01", 7));
  EXPECT_EQ(dos::CreateNewFile("EMPTY.TXT", ""), dos::NewFile::kCreated);
  EXPECT_TRUE(fs::is_regular_file("EMPTY.TXT"));
  EXPECT_EQ(fs::file_size("EMPTY.TXT"), 0u);
  EXPECT_EQ(ScratchDir::Names(), (std::set<std::string>{"KW.TAG", "EMPTY.TXT"}));
}

TEST(CreateNewFile, NeverTouchesWhatHasTheNameAlready) {
  ScratchDir dir;
  ScratchDir::Write("KW.TAG", "mine");
  // A check that follows links would find nothing here and take the name for free. The listing
  // below also shows that TARGET.TAG was not made through the link.
  fs::create_symlink("TARGET.TAG", "LINK.TAG");  // leads nowhere yet
  EXPECT_EQ(dos::CreateNewFile("KW.TAG", "new"), dos::NewFile::kExists);
  EXPECT_EQ(dos::CreateNewFile("LINK.TAG", "new"), dos::NewFile::kExists);
  EXPECT_EQ(ScratchDir::Read("KW.TAG"), "mine");
  EXPECT_EQ(ScratchDir::Names(), (std::set<std::string>{"KW.TAG", "LINK.TAG"}));
}

TEST(CreateNewFile, AMissingFolderIsAPathNotFound) {
  ScratchDir dir;
  dos::Error error = dos::Error::kNone;
  EXPECT_EQ(dos::CreateNewFile("NODIR/KW.TAG", "x", &error), dos::NewFile::kCannotCreate);
  EXPECT_EQ(error, dos::Error::kPathNotFound);
  EXPECT_TRUE(ScratchDir::Names().empty());
}

}  // namespace

// A process killed while it writes: fork and signals, the POSIX build only.
#ifndef _WIN32
namespace {

TEST(CreateNewFile, AProcessEndedMidWayLeavesOnlyWholeFilesAndNoSecondName) {
  ScratchDir dir;
  // 4 MiB make each write long enough for the signal to have a chance of landing inside it.
  const std::string bytes(4 << 20, 't');
  for (int round = 0; round < 10; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The loop has no end, so the child never returns into the test runner; the signal ends it.
      // Round and counter give each call an unused name, as a name already taken would write
      // nothing.
      for (int i = 0;; ++i) {
        dos::CreateNewFile(dir.path() + "/R" + std::to_string(round) + "-" + std::to_string(i),
                           bytes);
      }
    }
    // The waits are 1, 3, 5, 7 and 9 ms, gone through twice in the ten rounds.
    usleep(static_cast<useconds_t>(1000 + 2000 * (round % 5)));
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
  }
  for (const std::string& name : ScratchDir::Names()) {
    EXPECT_EQ(name.front(), 'R') << name << " is no file the run made";
    EXPECT_EQ(fs::file_size(name), bytes.size()) << name;
    // A count of 2 would mean that the same file still has another name, such as one it was
    // written under.
    EXPECT_EQ(fs::hard_link_count(name), 1u) << name;
  }
}

}  // namespace
#endif  // _WIN32
