// Writes that fail from outside the process: a file-size limit that stops
// them part-way, and strace making every pwrite move no bytes at all, which no
// disk of ours does on its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/dos/new_file.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_dir.h"

namespace {

// What the command printed, standard error included.
std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return "(could not start)";
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  pclose(pipe);
  return out;
}

// A new file that cannot grow to its size, for a quota, a limit or a full
// disk alike, is not made at all, and the disk is full.
TEST(WriteFailure, ANewFileStoppedPartWayIsAFullDiskAndIsNotMade) {
  ScratchDir dir;
  dos::Error error = dos::Error::kNone;
  dos::NewFile made;
  {
    FileSizeLimit full(4);
    made = dos::CreateNewFile("KW.TAG", "tags past the limit", &error);
  }
  EXPECT_EQ(made, dos::NewFile::kWriteFailed);
  EXPECT_EQ(error, dos::Error::kDiskFull);
  EXPECT_TRUE(ScratchDir::Names().empty());
}

TEST(WriteFailure, AWriteThatMovesNothingIsAFullDiskAndLeavesTheOldFile) {
  if (std::system("strace -f -o /dev/null -e inject=pwrite64:retval=0 true >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "strace cannot inject faults here";
  }
  struct Case {
    const char* what;
    const char* how;
    bool moves_nothing;
    const char* printed;
    std::set<std::string> names;
    std::string kwmain;  // KWMAIN.CFG's bytes afterwards
  };
  const Case cases[] = {
      {"a new file", "new", true, "not created: Disk full\n", {"OLD.CFG"}, ""},
      {"a replaced file",
       "replace",
       true,
       "not replaced: Disk full\n",
       {"KWMAIN.CFG", "OLD.CFG"},
       "old settings"},
      {"a file's own write",
       "file",
       true,
       "0 of 12 written: Disk full\n",
       {"KWMAIN.CFG", "OLD.CFG"},
       ""},
      // The same runs with every byte moved, so that it is the writes that failed.
      {"a new file, written",
       "new",
       false,
       "created: No error\n",
       {"KWMAIN.CFG", "OLD.CFG"},
       "new settings"},
      {"a replaced file, written",
       "replace",
       false,
       "replaced: No error\n",
       {"KWMAIN.CFG", "OLD.CFG"},
       "new settings"},
      {"a file's own write, written",
       "file",
       false,
       "12 of 12 written: No error\n",
       {"KWMAIN.CFG", "OLD.CFG"},
       "new settings"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    ScratchDir::Write("OLD.CFG", "other");
    if (std::string(c.how) == "replace") ScratchDir::Write("KWMAIN.CFG", "old settings");
    const std::string inject = c.moves_nothing ? "-e inject=pwrite64:retval=0 " : "";
    // A sanitized probe's leak check cannot run under ptrace.
    const std::string printed = Output(
        "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
        "strace -f -qq -o /dev/null -e trace=pwrite64 " +
        inject + "'" QP_WRITE_PROBE "' " + c.how + " KWMAIN.CFG 'new settings'");
    EXPECT_EQ(printed, c.printed);
    EXPECT_EQ(ScratchDir::Names(), c.names);
    EXPECT_EQ(ScratchDir::Read("KWMAIN.CFG"), c.kwmain);
    EXPECT_EQ(ScratchDir::Read("OLD.CFG"), "other");
  }
}

}  // namespace
