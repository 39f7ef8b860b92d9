// The real program, run in a scratch directory: its console lines, its exit
// status and the files it leaves.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tests/tagutil/run_program.h"
#include "tests/tagutil/tag_bytes.h"

namespace {

namespace fs = std::filesystem;

// Compared as one string with the whole output, so each space, blank line and letter counts, and
// nothing may be printed before or after it.
constexpr const char* kUsage =
    "QUIPPER   utility for Quillpost Tag files.\n"
    "\n"
    "Useage:  QUIPPER [/X] [InputFile] [OutputFile]\n"
    "\n"
    "  QUIPPER will create a Quillpost TAG file from an ASCII text file.\n"
    "  KWTAG.TXT will be used for input if the text file to be used is not specified\n"
    "  on the command line.  Unless specified, the output file name will be KW.TAG\n"
    "  in the current directory.  If the output file does not exist it will be\n"
    "  created, otherwise the new tag lines will be appended.\n"
    "  The \"/X\" option will allow you to extract tag lines to a text file.  If no\n"
    "  file names are given, KW.TAG will be used as the input file  and KWTAG.TXT\n"
    "  will be used as output.\n";

// Every regular file below the current directory with its bytes.
std::map<std::string, std::string> Files() {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(".")) {
    // Folders, FIFOs and devices are passed over; reading a FIFO here would wait for a writer. A
    // symbolic link to a regular file passes, as the check follows links.
    if (entry.is_regular_file()) {
      // relative() resolves symbolic links, so link.txt pointing to KW.TAG is entered as KW.TAG,
      // while a hard link keeps its own name. A file in a folder gets a name such as Data/KW.TAG.
      std::string name = fs::relative(entry.path(), ".").string();
      files[name] = ScratchDir::Read(name);
    }
  }
  return files;
}

std::string Show(const std::vector<std::string>& args) {
  std::string s = "quipper";
  for (const std::string& a : args) s += " " + a;
  return s;
}

TEST(Quipper, ShowsTheUsageAndTouchesNoFile) {
  const std::vector<std::vector<std::string>> command_lines = {
      {}, {"/?"}, {"*.TXT"}, {"/Q"}, {"-k"}, {"A.TXT", "B.TAG", "C"}, {"/x", "tags.*"},
  };
  ScratchDir dir;
  // KW.TAG is there, KWTAG.TXT is not: no arguments still means the usage.
  ScratchDir::Write("KW.TAG", tag_bytes::File(0, {"tag"}));
  ScratchDir::Write("A.TXT", "tag\r\n");
  auto before = Files();
  for (const auto& args : command_lines) {
    ProgramRun run = RunQuipper(dir.path(), args);
    EXPECT_EQ(run.output, kUsage) << Show(args);
    EXPECT_EQ(run.status, 0) << Show(args);
    EXPECT_EQ(Files(), before) << Show(args);
  }
}

TEST(Quipper, WithoutArgumentsConvertsKwtagTxtIntoANewKwTag) {
  ScratchDir dir;
  ScratchDir::Write("kwtag.txt", "first\r\n\r\nsecond\r\n");
  ProgramRun run = RunQuipper(dir.path(), {});
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Files(), (std::map<std::string, std::string>{
                         {"kwtag.txt", "first\r\n\r\nsecond\r\n"},
                         {"KW.TAG", tag_bytes::File(0, {"first", "second"})}}));
}

TEST(Quipper, EveryRunAdvancesThePointerAndWrapsAfterTheLastLine) {
  ScratchDir dir;
  ScratchDir::Write("tags.txt", "one\r\ntwo\r\nthree\r\n");
  ProgramRun run = RunQuipper(dir.path(), {"tags.txt"});
  ASSERT_EQ(run.status, 0) << run.output;
  std::string tag = ScratchDir::Read("KW.TAG");
  // A 64-byte header and three lines of 64 bytes each: 64 + 3 * 64 = 256.
  EXPECT_EQ(tag.size(), 256u);
  EXPECT_EQ(tag, tag_bytes::File(0, {"one", "two", "three"}));

  std::string extracted;
  // The conversion left the pointer at 0. With three lines it climbs through 1 and 2 to 3, which
  // equals the number of lines, and the next run takes it back to 0.
  for (int expected : {1, 2, 3, 0}) {
    run = RunQuipper(dir.path(), {"/x"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(ScratchDir::Read("KW.TAG"),
              tag_bytes::File(static_cast<std::int16_t>(expected), {"one", "two", "three"}));
    extracted += "one\r\ntwo\r\nthree\r\n";
    EXPECT_EQ(ScratchDir::Read("KWTAG.TXT"), extracted);
  }
}

// One run that ends in an error: the files it starts from, its arguments, and all it may leave
// behind. setup uses names relative to the current directory, so it must run while a ScratchDir is
// alive.
struct EndCase {
  const char* what;
  std::function<void()> setup;
  std::vector<std::string> args;
  std::string output;
  int status;
  std::vector<std::string> created;  // files the run may add; no other file changes
};

// An exit status keeps only the low eight bits of the code: 547 = 2 * 256 + 35 arrives as 35,
// while codes below 256 arrive unchanged.
TEST(Quipper, FatalEndsWriteTheirLinesAndExitWithTheCodeModulo256) {
  const std::string tags = tag_bytes::File(1, {"one", "two"});
  auto tag_file = [tags] { ScratchDir::Write("KW.TAG", tags); };
  auto notes = [] { ScratchDir::Write("notes.txt", "a tag\r\n"); };
  // The created lists also pin the order of the steps. A missing input leaves nothing behind, but
  // a tag file refused for its contents leaves the text output already made, since that is opened
  // before the header is checked. Likewise KW.TAG exists by the time reading the text input fails.
  const EndCase cases[] = {
      {"missing text input", notes, {"a.txt"}, "A.TXT not found.\nError 1 halting!\n", 1, {}},
      // The name is repeated with its controls shown, never sent to the terminal.
      {"missing input named with controls",
       notes,
       {"\x1b]2;x\a.txt"},
       "^[]2;X^G.TXT not found.\nError 1 halting!\n",
       1,
       {}},
      {"missing tag input", notes, {"/x"}, "KW.TAG not found.\nError 1 halting!\n", 1, {}},
      {"0-byte tag file",
       [] { ScratchDir::Write("KW.TAG", ""); },
       {"/x"},
       "Incompatible tag file.\nError 547 halting!\n",
       35,
       {"KWTAG.TXT"}},
      {"converting into a file that is no tag file",
       [notes] {
         notes();
         // 12 + 80 + 2 = 94 bytes, more than a 64-byte header, so the file is refused for what it
         // holds and not for being too short.
         ScratchDir::Write("letter.doc", "Dear John,\r\n" + std::string(80, '.') + "\r\n");
       },
       {"notes.txt", "letter.doc"},
       "Incompatible tag file.\nError 547 halting!\n",
       35,
       {}},
      {"extracting from a file that is no tag file",
       [] { ScratchDir::Write("letter.doc", std::string(64 * 3, 'x')); },
       {"/x", "letter.doc", "out.txt"},
       "Incompatible tag file.\nError 547 halting!\n",
       35,
       {"OUT.TXT"}},
      {"pointer below -1",
       [] { ScratchDir::Write("KW.TAG", tag_bytes::File(-2, {"one"})); },
       {"/x"},
       "Incompatible tag file.\nError 547 halting!\n",
       35,
       {"KWTAG.TXT"}},
      {"tag file in a missing folder",
       notes,
       {"notes.txt", "nodir/kw.tag"},
       "Error 2 halting!\n",
       2,
       {}},
      {"read-only tag file",
       [tag_file, notes] {
         tag_file();
         notes();
         // The mode is taken away last, because Write itself has to open the file for writing.
         chmod("KW.TAG", 0444);
       },
       {"notes.txt"},
       "Error 2 halting!\n",
       2,
       {}},
      {"text output in a missing folder",
       tag_file,
       {"/x", "kw.tag", "nodir/out.txt"},
       "Error 3 halting!\n",
       3,
       {}},
      {"read-only text output",
       [tag_file] {
         tag_file();
         ScratchDir::Write("ro.txt", "mine\r\n");
         chmod("ro.txt", 0444);
       },
       {"/x", "kw.tag", "ro.txt"},
       "Error 5 halting!\n",
       5,
       {}},
      {"text input is a folder",
       [] { fs::create_directory("folder"); },
       {"folder"},
       "Error 5 halting!\n",
       5,
       {}},
      // Reading a process's memory at address 0 fails with EIO.
      {"read error in the text input",
       [] {},
       {"/proc/self/mem"},
       "Error 100 halting!\n",
       100,
       {"KW.TAG"}},
  };
  for (const EndCase& c : cases) {
    ScratchDir dir;
    c.setup();
    // Taken after setup, so that any difference found later comes from the run alone.
    auto before = Files();
    ProgramRun run = RunQuipper(dir.path(), c.args);
    EXPECT_EQ(run.output, c.output) << c.what;
    EXPECT_EQ(run.status, c.status) << c.what;
    auto after = Files();
    for (const std::string& name : c.created) {
      // erase() returns 1 only if the file is there, so a listed file must have been made; taking
      // it out leaves the rest to match the first snapshot exactly.
      EXPECT_EQ(after.erase(name), 1u) << c.what << ": " << name;
    }
    EXPECT_EQ(after, before) << c.what;
  }
}

TEST(Quipper, AFullDiskUnderTheTextOutputIsAWriteError) {
  ScratchDir dir;
  const std::string tags = tag_bytes::File(1, {"one", "two"});
  ScratchDir::Write("KW.TAG", tags);
  ScratchDir::Write("OUT.TXT", "");
  // The last argument caps the size in bytes of the files the run writes; at 0 even the first line
  // fails. OUT.TXT already exists, so the run gets past opening it and ends on the write.
  ProgramRun run = RunQuipper(dir.path(), {"/x", "kw.tag", "out.txt"}, 0);
  EXPECT_EQ(run.output, "Error 101 halting!\n");
  EXPECT_EQ(run.status, 101);
  // The pointer is still 1: it is advanced only once the text has been written.
  EXPECT_EQ(ScratchDir::Read("KW.TAG"), tags);
}

TEST(Quipper, InputsThatAreNoRegularFilesAreRefusedAtOnce) {
  // A FIFO would hold the run until someone wrote to it; a device is no tag file.
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::string> created;  // as for any tag file refused
  };
  const Case cases[] = {
      {"a FIFO as the text input", {"fifo"}, {}},
      {"a FIFO as the tag file", {"/x", "fifo", "out.txt"}, {"OUT.TXT"}},
      {"a FIFO as the text output", {"/x", "kw.tag", "fifo"}, {}},
      {"a device as the tag file", {"notes.txt", "/dev/zero"}, {}},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    ScratchDir::Write("KW.TAG", tag_bytes::File(1, {"one"}));
    ScratchDir::Write("notes.txt", "a tag\r\n");
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    auto before = Files();
    const auto start = std::chrono::steady_clock::now();
    ProgramRun run = RunQuipper(dir.path(), c.args);
    // Opening a FIFO normally waits for the other end, so two seconds tell a refusal from a wait.
    // The run has to return before the time is checked.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << c.what;
    EXPECT_NE(run.status, 0) << c.what << ": " << run.output;
    EXPECT_NE(run.output.find("halting!"), std::string::npos) << c.what;
    auto after = Files();
    // Unlike in the test of fatal ends, the result of erase() is not checked: the file may be
    // there but need not be.
    for (const std::string& name : c.created) after.erase(name);
    EXPECT_EQ(after, before) << c.what;
  }
}

TEST(Quipper, RefusesToReadTheFileItWritesToAndWritesNothing) {
  struct Case {
    const char* what;
    std::function<void()> link;  // made beside KW.TAG
    std::vector<std::string> args;
    std::string line;
  };
  // There are two wordings. Names equal once upper-cased, such as kw.tag and Kw.Tag, give "is both
  // input and output"; different names that reach one file, such as ./KW.TAG and KW.TAG, give "are
  // the same file".
  const Case cases[] = {
      {"one name", [] {}, {"KW.TAG", "KW.TAG"}, "KW.TAG is both input and output."},
      {"one name in two cases", [] {}, {"kw.tag", "Kw.Tag"}, "KW.TAG is both input and output."},
      {"a symbolic link",
       [] { fs::create_symlink("KW.TAG", "link.txt"); },
       {"link.txt"},
       "LINK.TXT and KW.TAG are the same file."},
      {"a hard link",
       [] { fs::create_hard_link("KW.TAG", "copy.txt"); },
       {"copy.txt", "kw.tag"},
       "COPY.TXT and KW.TAG are the same file."},
      {"a path through the folder",
       [] {},
       {"./kw.tag", "KW.TAG"},
       "./KW.TAG and KW.TAG are the same file."},
      {"extracting into the tag file",
       [] {},
       {"/x", "kw.tag", "kw.tag"},
       "KW.TAG is both input and output."},
      {"extracting into a link to it",
       [] { fs::create_symlink("KW.TAG", "kwtag.txt"); },
       {"/x"},
       "KW.TAG and KWTAG.TXT are the same file."},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    ScratchDir::Write("KW.TAG", tag_bytes::File(0, {"one", "two"}));
    c.link();
    auto before = Files();
    ProgramRun run = RunQuipper(dir.path(), c.args);
    EXPECT_EQ(run.output, c.line + "\nError 32 halting!\n") << c.what;
    EXPECT_EQ(run.status, 32) << c.what;
    EXPECT_EQ(Files(), before) << c.what;
  }
}

TEST(Quipper, AFullDiskUnderTheTagFileIsAGeneralFileError) {
  std::string many;
  // 200 lines would need 64 + 200 * 64 = 12864 bytes of tag file, far beyond the 4096 and 32
  // allowed below.
  for (int i = 0; i < 200; ++i) many += "tag line " + std::to_string(i) + "\r\n";
  {
    // Room for the header and 63 lines: those stay, the pointer is not stored.
    ScratchDir dir;
    ScratchDir::Write("TAGS.TXT", many);
    ProgramRun run = RunQuipper(dir.path(), {"tags.txt"}, 64 * 64);
    EXPECT_EQ(run.output, "General file error.\nError 101 halting!\n");
    EXPECT_EQ(run.status, 101);
    std::string tag = ScratchDir::Read("KW.TAG");
    ASSERT_EQ(tag.size(), 64u * 64);
    // The header goes in first with pointer -1 and is only moved on at the end; an unfinished run
    // therefore leaves -1, where a finished one would store 0.
    EXPECT_EQ(tag.substr(0, 128), tag_bytes::Header(-1) + tag_bytes::Line("tag line 0"));
  }
  {
    // Not even the header of the new file fits.
    ScratchDir dir;
    ScratchDir::Write("TAGS.TXT", many);
    // 32 bytes is half of a 64-byte header, so the first write already fails.
    ProgramRun run = RunQuipper(dir.path(), {"tags.txt"}, 32);
    EXPECT_EQ(run.output, "General file error.\nError 101 halting!\n");
    EXPECT_EQ(run.status, 101);
  }
  {
    // The text output fills up part way.
    ScratchDir dir;
    // Each line takes 52 bytes with its CR LF, 5200 in all. A limit of 1000 leaves 19 whole lines
    // (988 bytes) and 12 bytes of the twentieth.
    std::vector<std::string> lines(100, std::string(50, 't'));
    std::string tag = tag_bytes::File(-1, lines);
    ScratchDir::Write("KW.TAG", tag);
    ProgramRun run = RunQuipper(dir.path(), {"/x", "kw.tag", "out.txt"}, 1000);
    EXPECT_EQ(run.output, "Error 101 halting!\n");
    EXPECT_EQ(run.status, 101);
    // What fitted stays; the tag file is left as it was, pointer and all.
    EXPECT_EQ(fs::file_size("OUT.TXT"), 1000u);
    // The header lies within the first 1000 bytes, where writing is still allowed, so an unchanged
    // pointer shows that the run stopped before storing it.
    EXPECT_EQ(ScratchDir::Read("KW.TAG"), tag);
  }
}

TEST(Quipper, NamesFindFilesWhateverTheirCaseAndNewFilesAreUpperCase) {
  ScratchDir dir;
  ScratchDir::Write("tags.txt", "one\r\n");
  // Two runs add to this file, so its pointer goes from -1 through 0 to 1.
  ScratchDir::Write("kw.tag", tag_bytes::File(-1, {"old"}));
  ScratchDir::Write("mine.tag", tag_bytes::File(-1, {"mine"}));
  ScratchDir::Write("Data/Tags.txt", "two\r\n");

  // Existing files of any case are used, never doubled.
  EXPECT_EQ(RunQuipper(dir.path(), {"tags.txt"}).status, 0);
  EXPECT_EQ(RunQuipper(dir.path(), {"TAGS.TXT", "Kw.Tag"}).status, 0);
  // New files are made under the upper-cased name.
  EXPECT_EQ(RunQuipper(dir.path(), {"/x", "mine.tag", "out.txt"}).status, 0);
  // The folder is matched in any case too: data finds Data, and the new KW.TAG is made inside it.
  EXPECT_EQ(RunQuipper(dir.path(), {"data/tags.txt", "data/kw.tag"}).status, 0);

  EXPECT_EQ(Files(), (std::map<std::string, std::string>{
                         {"tags.txt", "one\r\n"},
                         {"kw.tag", tag_bytes::File(1, {"old", "one", "one"})},
                         {"mine.tag", tag_bytes::File(0, {"mine"})},
                         {"OUT.TXT", "mine\r\n"},
                         {"Data/Tags.txt", "two\r\n"},
                         {"Data/KW.TAG", tag_bytes::File(0, {"two"})}}));
}

TEST(Quipper, AnAbsolutePathIsANameAndAReadOnlyInputIsRead) {
  ScratchDir dir;
  ScratchDir::Write("Tags.txt", "one\r\n");
  chmod("Tags.txt", 0444);
  // The whole path is upper-cased like any other name, so the folders on the way to the scratch
  // directory have to be matched without regard to case as well.
  ProgramRun run = RunQuipper(dir.path(), {dir.path() + "/tags.txt", dir.path() + "/out.tag"});
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(ScratchDir::Read("OUT.TAG"), tag_bytes::File(0, {"one"}));
}

}  // namespace
