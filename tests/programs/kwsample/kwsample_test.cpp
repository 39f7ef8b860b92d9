/*
 * Runs kwsample in process and checks its exit status, its two output texts and the files it
 * leaves on disk. Kwsample() hands the arguments to sample::RunKwsample with string streams,
 * Files() reads a folder back into a map, and Expected() builds the map a full installation should
 * equal. Folder names such as r and new are relative, so a test that touches the disk constructs
 * its ScratchDir before it writes or runs anything. The last test runs no program: it measures the
 * box drawn in one sample file's text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "programs/kwsample/kwsample_run.h"
#include "sample/sample_reader.h"
#include "tests/support/scratch_dir.h"

#ifndef _WIN32
#include "tests/support/file_size_limit.h"
#endif

namespace {

namespace fs = std::filesystem;

struct KwsampleRun {
  int status = -1;
  std::string out;
  std::string err;
};

// `args` holds what follows the program's name on a command line. The streams are new for each
// call, so the output of one run never mixes with that of another.
KwsampleRun Kwsample(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  KwsampleRun run;
  run.status = sample::RunKwsample(args, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// Every file below `dir` with its bytes.
std::map<std::string, std::string> Files(const std::string& dir) {
  std::map<std::string, std::string> files;
  // recursive_directory_iterator throws on a folder that does not exist, hence the early return.
  // To the caller a missing folder therefore looks the same as an empty one.
  if (!fs::exists(dir)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    std::string name = fs::relative(entry.path(), dir).string();
    // Folders get an entry of their own, so a stray empty folder makes a comparison fail too.
    files[name] = entry.is_regular_file() ? ScratchDir::Read(entry.path().string()) : "<dir>";
  }
  return files;
}

// The bytes come from SampleFiles, not from copies kept here, so the tests follow a change in the
// sample's content.
std::map<std::string, std::string> Expected(const sample::InstallationOptions& options) {
  std::map<std::string, std::string> files;
  for (const sample::SampleFile& file : sample::SampleFiles(options)) files[file.name] = file.bytes;
  return files;
}

// Whole maps are compared, so a file too many fails as surely as one that is missing or has other
// bytes.
TEST(Kwsample, WritesTheInstallationIntoANewOrAnUnrelatedFolder) {
  ScratchDir scratch;
  KwsampleRun run = Kwsample({"new"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Sample reader installation written to new\n");
  EXPECT_EQ(Files("new"), Expected({}));

  ScratchDir::Write("other/NOTES.TXT", "mine");
  sample::InstallationOptions no_config;
  no_config.with_config_file = false;
  // KWMAIN.CFG is not written, so one that is there does not stand in the way.
  ScratchDir::Write("other/kwmain.cfg", "kept");
  run = Kwsample({"--no-config", "other"});
  EXPECT_EQ(run.status, 0) << run.err;
  auto expected = Expected(no_config);
  expected["NOTES.TXT"] = "mine";
  expected["kwmain.cfg"] = "kept";
  EXPECT_EQ(Files("other"), expected);
}

TEST(Kwsample, RefusesAFolderHoldingAFileItWouldWriteAndWritesNothing) {
  struct Case {
    std::vector<std::string> there;
    std::vector<std::string> args;
    std::string message;
  };
  // Names clash whatever their case (kw.exe stands in the way of KW.EXE), and the message spells
  // them as the disk does, with the folder as it was typed. In the last case KWMAIN.CFG is there
  // but --no-config would not write it, so it is not listed.
  const Case cases[] = {
      {{"KW.EXE"}, {"r"}, "kwsample: r holds KW.EXE already"},
      {{"kw.exe"}, {"r"}, "kwsample: r holds kw.exe already"},
      {{"Kwtag.Txt", "sample.msg"}, {"r/"}, "kwsample: r/ holds Kwtag.Txt, sample.msg already"},
      {{"KWMAIN.CFG"}, {"--unconfigured", "r"}, "kwsample: r holds KWMAIN.CFG already"},
      {{"kw.hlp", "KW.EXE", "KWMAIN.CFG"},
       {"r", "--no-config"},
       "kwsample: r holds KW.EXE, kw.hlp already"},
  };
  for (const Case& c : cases) {
    ScratchDir scratch;
    // The old bytes differ from the sample's, so an overwritten file shows up in the comparison
    // with `before`.
    for (const std::string& name : c.there) ScratchDir::Write("r/" + name, "old " + name);
    auto before = Files("r");
    KwsampleRun run = Kwsample(c.args);
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_EQ(run.err, c.message + "; nothing written (--force replaces them)\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Files("r"), before) << c.message;
  }
}

// A link to nothing is a file that is there: writing through it would make a
// file wherever it points. Even --force does not write through it.
TEST(Kwsample, ALinkToAMissingFileCountsAsAFileThatIsThere) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links are a POSIX host's matter here";
#endif
  ScratchDir scratch;
  fs::create_directory("r");
  const std::string elsewhere = scratch.path() + "/elsewhere";
  fs::create_symlink(elsewhere, "r/KW.EXE");
  KwsampleRun run = Kwsample({"r"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "kwsample: r holds KW.EXE already; nothing written (--force replaces them)\n");
  run = Kwsample({"--force", "r"});
  EXPECT_EQ(run.status, 1);
  // rfind with position 0 can match only at the very start, which makes it a "starts with" test.
  // The reason that follows the name is left open.
  EXPECT_EQ(run.err.rfind("kwsample: cannot write KW.EXE", 0), 0u) << run.err;
  // exists() follows the link, so this looks at the target; is_symlink() below looks at the link
  // itself, which must not have been replaced by a regular file.
  EXPECT_FALSE(fs::exists(elsewhere));
  EXPECT_TRUE(fs::is_symlink("r/KW.EXE"));
}

TEST(Kwsample, ForceReplacesTheFilesUnderTheNamesTheyHave) {
  ScratchDir scratch;
  ScratchDir::Write("r/kw.exe", "a real reader");
  ScratchDir::Write("r/KWTAG.TXT", "my tag lines");
  ScratchDir::Write("r/NOTES.TXT", "mine");
  KwsampleRun run = Kwsample({"--force", "r"});
  EXPECT_EQ(run.status, 0) << run.err;
  auto expected = Expected({});
  // The new bytes are expected under the old spelling kw.exe. Without the erase below, the map
  // would ask for the file under both names.
  expected["kw.exe"] = expected["KW.EXE"];
  expected.erase("KW.EXE");
  expected["NOTES.TXT"] = "mine";
  EXPECT_EQ(Files("r"), expected);
}

TEST(Kwsample, UsageFormsWriteNothing) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string complaint;  // the line before the usage on stderr; none when it goes to stdout
  };
  // Help wins with status 0 even when a folder or an unknown option stands beside it. In the last
  // case "--" ends the options, so --force counts as a second folder.
  const Case cases[] = {
      {{"/?"}, 0, ""},
      {{"-h"}, 0, ""},
      {{"--help"}, 0, ""},
      {{"r", "/?"}, 0, ""},
      {{"r", "--help", "--bogus"}, 0, ""},
      {{}, 2, "kwsample: no DIR named"},
      {{"--bogus", "r"}, 2, "kwsample: unknown option --bogus"},
      {{"-x", "r"}, 2, "kwsample: unknown option -x"},
      {{"r", "s"}, 2, "kwsample: more than one DIR"},
      {{""}, 2, "kwsample: an empty DIR"},
      {{"--force"}, 2, "kwsample: no DIR named"},
      {{"--"}, 2, "kwsample: no DIR named"},
      {{"--", "r", "s"}, 2, "kwsample: more than one DIR"},
      {{"r", "--", "--force"}, 2, "kwsample: more than one DIR"},
  };
  // "/?" is also a valid path on a POSIX host. The state before the runs is kept because the host
  // may have such a file already; the runs must not change it.
  const bool root_had_it = fs::exists("/?");
  for (const Case& c : cases) {
    ScratchDir scratch;
    std::string shown = testing::PrintToString(c.args);
    KwsampleRun run = Kwsample(c.args);
    EXPECT_EQ(run.status, c.status) << shown;
    const std::string usage_line =
        "usage: kwsample [--unconfigured] [--no-config] [--force] [--] DIR\n";
    if (c.complaint.empty()) {
      EXPECT_EQ(run.out.rfind(usage_line, 0), 0u) << shown;
      EXPECT_EQ(run.err, "") << shown;
    } else {
      EXPECT_EQ(run.err.rfind(c.complaint + "\n" + usage_line, 0), 0u) << shown << run.err;
      EXPECT_EQ(run.out, "") << shown;
    }
    EXPECT_TRUE(Files(".").empty()) << shown;
    EXPECT_EQ(fs::exists("/?"), root_had_it) << shown;
  }
}

// A failure names its cause: the system's words, or what is in the way.
TEST(Kwsample, AFolderThatCannotBeMadeOrFilledIsToldWithTheReason) {
  ScratchDir scratch;
  ScratchDir::Write("all.conf", "mine");
  fs::create_directories("blocked/KW.EXE");
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // The second case shows that missing parent folders are not made: the run fails, and the check
  // at the end finds no folder `no`.
  const Case cases[] = {
      {{"all.conf"}, "kwsample: cannot create all.conf: it is a file\n"},
      {{"no/such/place"}, "kwsample: cannot create no/such/place: No such file or directory\n"},
      {{"--force", "blocked"}, "kwsample: cannot write KW.EXE: it is a directory\n"},
  };
  for (const Case& c : cases) {
    const std::string shown = testing::PrintToString(c.args);
    KwsampleRun run = Kwsample(c.args);
    EXPECT_EQ(run.status, 1) << shown;
    EXPECT_EQ(run.out, "") << shown;
    EXPECT_EQ(run.err, c.err) << shown;
  }
  EXPECT_EQ(ScratchDir::Read("all.conf"), "mine");
  EXPECT_FALSE(fs::exists("no"));
}

#ifndef _WIN32
// A file-size limit (ulimit -f) below KW.EXE's size: kwsample says so and
// leaves no part of a file behind, neither a new one cut off nor an old one
// emptied; a file it replaces keeps its old bytes.
TEST(Kwsample, AFileTooBigToWriteLeavesNoPartOfItBehind) {
  ScratchDir scratch;
  ScratchDir::Write("old/KW.EXE", "a real reader");
  {
    // 100 * 1024 is 102400 bytes; the sample's KW.EXE has to stay larger than that for the two
    // runs to hit the limit.
    const FileSizeLimit limit(100 * 1024);
    const KwsampleRun made = Kwsample({"new"});
    EXPECT_EQ(made.status, 1);
    EXPECT_EQ(made.err, "kwsample: cannot write KW.EXE: Disk full\n");
    const KwsampleRun forced = Kwsample({"--force", "old"});
    EXPECT_EQ(forced.status, 1);
    EXPECT_EQ(forced.err, "kwsample: cannot write KW.EXE: Disk full\n");
  }
  // Names and sizes are gathered instead of comparing maps, so a failure prints a short list and
  // not a program's bytes.
  std::string left;
  for (const auto& [name, bytes] : Files("new"))
    left += name + " (" + std::to_string(bytes.size()) + ") ";
  EXPECT_EQ(left, "");
  const auto old = Files("old");
  EXPECT_EQ(old.size(), 1u);
  EXPECT_TRUE(ScratchDir::Read("old/KW.EXE") == "a real reader")
      << ScratchDir::Read("old/KW.EXE").size() << " bytes";
}
#endif

// After "--" every argument is the folder, even one that looks like an option.
TEST(Kwsample, DoubleDashMakesTheNextArgumentTheFolder) {
  ScratchDir scratch;
  // --no-config stands before "--" and still works as an option; --force after it is the folder's
  // name.
  KwsampleRun run = Kwsample({"--no-config", "--", "--force"});
  EXPECT_EQ(run.status, 0) << run.err;
  sample::InstallationOptions no_config;
  no_config.with_config_file = false;
  EXPECT_EQ(Files("--force"), Expected(no_config));
  run = Kwsample({"--", "-h"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Files("-h"), Expected({}));
}

// The welcome box of SAMPLE.MSG as the screen shows it: its three rows, with
// the escape sequences taken out, are equally wide and start and end in
// corners or sides.
TEST(Kwsample, TheSampleMessagesBoxIsClosed) {
  std::string message;
  for (const sample::SampleFile& file : sample::SampleFiles({})) {
    if (file.name == "SAMPLE.MSG") message = file.bytes;
  }
  std::vector<std::string> box;
  std::istringstream lines(message);
  for (std::string line; std::getline(lines, line);) {
    std::string shown;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\x1b') {
        // Skips to the letter that ends the sequence. For ESC [ 1 ; 3 7 m at i = 0 the search
        // starts at 2 and finds m at 6, and the loop goes on at 7. An unfinished sequence gives
        // npos, and the break keeps ++i from wrapping it round to 0.
        i = line.find_first_of("ABCDHJKfmsu", i + 2);
        if (i == std::string::npos) break;
      } else if (line[i] != '\r') {
        shown += line[i];
      }
    }
    // A side row starts and ends with the same byte, \xBA, so it is in both search sets. Rows
    // without any of these bytes are not part of the box.
    const std::size_t left = shown.find_first_of("\xC9\xBA\xC8");
    if (left != std::string::npos)
      box.push_back(shown.substr(left, shown.find_last_of("\xBB\xBA\xBC") - left + 1));
  }
  // An ASSERT, since the lines below index three rows and must not run with fewer.
  ASSERT_EQ(box.size(), 3u);
  EXPECT_EQ(box[0].size(), box[1].size()) << box[0] << "\n" << box[1];
  EXPECT_EQ(box[2].size(), box[1].size()) << box[2] << "\n" << box[1];
  EXPECT_EQ(box[0].front(), '\xC9');
  EXPECT_EQ(box[0].back(), '\xBB');
  EXPECT_EQ(box[2].front(), '\xC8');
  EXPECT_EQ(box[2].back(), '\xBC');
}

}  // namespace
