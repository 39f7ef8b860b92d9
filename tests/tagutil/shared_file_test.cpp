// Runs that meet on one file: a run that finds the file locked waits for it,
// and gives up with a message when it stays locked; runs at the same moment
// follow each other and lose nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos/program_exit.h"
#include "tagutil/conversion.h"
#include "tests/support/scratch_dir.h"
#include "tests/tagutil/held_lock.h"
#include "tests/tagutil/run_program.h"
#include "tests/tagutil/tag_bytes.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// Passed to the in-process runs as their wait and used again as the least time they must take, so
// the two cannot drift apart.
constexpr milliseconds kShortWait{100};

// Takes a snapshot of the current directory, name to bytes. Comparing two snapshots shows a
// changed file as well as one that was added or removed.
std::map<std::string, std::string> Files() {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(".")) {
    std::string name = entry.path().filename().string();
    files[name] = ScratchDir::Read(name);
  }
  return files;
}

// The exit code and console lines of an in-process run.
struct Ending {
  int code = 0;
  std::string console;
};

// A fatal end arrives here as a dos::ProgramExit exception, which supplies the code; a conversion
// that returns normally leaves it at 0. The console text is copied after the catch, so what was
// printed before the throw is kept.
template <typename Conversion>
Ending RunWithShortWait(Conversion conversion, const std::string& input,
                        const std::string& output) {
  std::ostringstream console;
  Ending ending;
  try {
    conversion(input, output, console, kShortWait);
  } catch (const dos::ProgramExit& end) {
    ending.code = end.code;
  }
  ending.console = console.str();
  return ending;
}

TEST(SharedFile, ALockedFileEndsTheRunAfterTheWaitAndNothingChanges) {
  struct Case {
    const char* what;
    bool extract;
    std::string locked;
    std::string message;
  };
  const Case cases[] = {
      {"tag file of a conversion", false, "KW.TAG", "KW.TAG is in use by another program."},
      {"tag file of an extraction", true, "KW.TAG", "KW.TAG is in use by another program."},
      {"text file of an extraction", true, "OUT.TXT", "OUT.TXT is in use by another program."},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    ScratchDir::Write("KW.TAG", tag_bytes::File(0, {"one", "two"}));
    ScratchDir::Write("IN.TXT", "new\r\n");
    ScratchDir::Write("OUT.TXT", "old\r\n");
    HeldLock lock(c.locked);
    ASSERT_TRUE(lock.locked()) << c.what;
    // Taken with the lock already held, so that only what the run itself does can make a
    // difference.
    auto before = Files();
    auto started = std::chrono::steady_clock::now();
    Ending ending = c.extract ? RunWithShortWait(tagutil::ExtractTags, "KW.TAG", "OUT.TXT")
                              : RunWithShortWait(tagutil::ConvertToTags, "IN.TXT", "KW.TAG");
    // Only a lower bound, so a slow machine cannot fail it. A run that gave up at once would fail
    // here even with the right message.
    EXPECT_GE(std::chrono::steady_clock::now() - started, kShortWait) << c.what;
    EXPECT_EQ(ending.code, 33) << c.what;
    EXPECT_EQ(ending.console, c.message + "\nError 33 halting!\n") << c.what;
    EXPECT_EQ(Files(), before) << c.what;
  }
}

TEST(SharedFile, TheProgramWaitsForALockToBeGivenBack) {
  ScratchDir dir;
  ScratchDir::Write("KW.TAG", tag_bytes::File(0, {"one"}));
  ScratchDir::Write("IN.TXT", "two\r\n");
  HeldLock lock("KW.TAG");
  ASSERT_TRUE(lock.locked());
  StartedRun started = StartQuipper(dir.path(), {"in.txt"});
  // Gives the program time to start and reach the lock. Its own wait has to outlast this sleep, or
  // it would have ended before the next check.
  std::this_thread::sleep_for(milliseconds(300));
  EXPECT_TRUE(StillRunning(started));
  EXPECT_EQ(ScratchDir::Read("KW.TAG"), tag_bytes::File(0, {"one"}));
  lock.Release();
  ProgramRun run = FinishQuipper(started);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.status, 0);
  // The stored pointer 0 moves on to 1, which is not past the one line present, and "two" goes in
  // after "one".
  EXPECT_EQ(ScratchDir::Read("KW.TAG"), tag_bytes::File(1, {"one", "two"}));
}

// The pointer the runs store one after the other: a new file holds -1, and
// each run stores the one it found plus one, or 0 when that passes the lines
// the file held when the run opened it.
std::int16_t PointerAfterRuns(int runs, int lines_per_run) {
  int pointer = -1;
  int lines = 0;
  for (int run = 0; run < runs; ++run) {
    // With three lines a run, the pointers are 0, 1, 2 and so on, as the lines grow faster than
    // the pointer. With none, the second run finds 0, and 1 is past 0 lines, so it stores 0 again.
    pointer = pointer + 1 > lines ? 0 : pointer + 1;
    lines += lines_per_run;
  }
  return static_cast<std::int16_t>(pointer);
}

TEST(SharedFile, CopiesStartedTogetherOnANewTagFileEachAddAllTheirLines) {
  constexpr int kCopies = 15;
  constexpr int kLinesEach = 3;
  constexpr int kRounds = 50;
  ScratchDir dir;
  std::vector<std::vector<std::string>> lines;
  for (int copy = 0; copy < kCopies; ++copy) {
    std::string text;
    std::vector<std::string>& own = lines.emplace_back();
    for (int k = 0; k < kLinesEach; ++k) {
      own.push_back("copy " + std::to_string(copy) + " line " + std::to_string(k));
      text += own.back() + "\r\n";
    }
    ScratchDir::Write("T" + std::to_string(copy) + ".TXT", text);
  }
  const std::int16_t pointer = PointerAfterRuns(kCopies, kLinesEach);
  // The pointer must not wrap here: 15 runs end on 14. Two runs that opened the file with the same
  // stored pointer would then leave a lower number.
  ASSERT_EQ(pointer, kCopies - 1);

  for (int round = 0; round < kRounds; ++round) {
    // Makes the copies compete to create the file in each round, not just to append to it. In the
    // first round there is nothing to remove, which is no error.
    fs::remove("KW.TAG");
    std::vector<StartedRun> runs;
    for (int copy = 0; copy < kCopies; ++copy) {
      runs.push_back(StartQuipper(dir.path(), {"t" + std::to_string(copy) + ".txt"}));
    }
    // Waiting begins only after all copies are started, otherwise they would run one by one and
    // never meet.
    for (StartedRun& started : runs) {
      ProgramRun run = FinishQuipper(started);
      ASSERT_EQ(run.output, "") << "round " << round;
      ASSERT_EQ(run.status, 0) << "round " << round;
    }
    // The text files and the tag file, nothing left over from the creation.
    ASSERT_EQ(Files().size(), kCopies + 1u) << "round " << round;

    std::string tag = ScratchDir::Read("KW.TAG");
    // One header and 45 lines of 64 bytes, 2944 in all; a lost or doubled line changes the size.
    ASSERT_EQ(tag.size(), 64u * (1 + kCopies * kLinesEach)) << "round " << round;
    ASSERT_EQ(tag.substr(0, 64), tag_bytes::Header(pointer)) << "round " << round;
    // Each run's lines stand together, in their order, once each.
    std::set<int> seen;
    for (int group = 0; group < kCopies; ++group) {
      // Skips the header and the groups before: group 0 starts at byte 64, group 1 at 256.
      std::size_t at = 64 * (1 + static_cast<std::size_t>(group) * kLinesEach);
      // The order in which the copies got the file is not fixed, so the first record of a group
      // tells whose it is.
      auto copy = std::find_if(lines.begin(), lines.end(), [&](const auto& copy_lines) {
        return tag.substr(at, 64) == tag_bytes::Line(copy_lines[0]);
      });
      ASSERT_NE(copy, lines.end()) << "round " << round << ", group " << group;
      std::string expected;
      for (const std::string& line : *copy) expected += tag_bytes::Line(line);
      ASSERT_EQ(tag.substr(at, expected.size()), expected) << "round " << round;
      // The insert fails for a copy already seen. With as many groups as copies, no repeats means
      // that none is missing.
      ASSERT_TRUE(seen.insert(static_cast<int>(copy - lines.begin())).second) << "round " << round;
    }
  }
}

}  // namespace
