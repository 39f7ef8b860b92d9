/*
 * Builds sample reader executables in a scratch folder, runs kwinfo on them and compares status,
 * output and error text. Most runs call RunKwinfo in-process through RunWith; a few start the real
 * programs through a shell. Reader() supplies a configuration with unusual keys and colours, and
 * many tests alter a copy of it for their own case. The path tests lay the reader out as a DOS
 * drive and override the environment, so that drive letters resolve inside the scratch folder.
 * Status 1 stands for an unreadable reader or a failed path check, and 2 for wrong usage.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "programs/kwinfo/kwinfo_run.h"
#include "reader/external_editor_record.h"
#include "reader/record_bytes.h"
#include "sample/sample_reader.h"
#include "tests/support/latin1_locale.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/unique_dir.h"

namespace kwinfo {
namespace {

// Keeps the low five bits, which is how Ctrl turns a letter into a control code: 'S' is 0x53 and
// gives 0x13. Upper and lower case give the same byte.
std::string Ctrl(char c) { return std::string(1, static_cast<char>(c & 0x1F)); }
// An extended key is a zero byte followed by its scan code. The zero is built with a count, since
// a "\0" literal converted to a string would end at once and be empty.
std::string Ext(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

// Binary mode keeps the bytes as they are. The stream is a temporary, so it is flushed and closed
// at the end of the statement, before a test runs kwinfo on the file.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Its callers are all inside POSIX-only blocks, so on Windows nothing uses it and the attribute
// keeps the compiler quiet.
[[maybe_unused]] std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The newline that ends the text adds no extra entry, but empty lines in between are kept. The
// test of the key order counts on that, because it finds the rules by their position.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Compares whole lines, so a wrong column width or a stray trailing space counts as a miss.
bool HasLine(const std::string& text, const std::string& line) {
  for (const std::string& l : SplitLines(text)) {
    if (l == line) return true;
  }
  return false;
}

struct Outcome {
  int status;
  std::string out, err;
};

// The character set is passed by name, so results don't depend on the locale of the machine that
// runs the tests. The arguments are views: their strings must live until the call returns, which
// holds for temporaries made in the same expression.
Outcome RunWith(std::vector<std::string_view> args, const char* charset = "UTF-8") {
  std::ostringstream out, err;
  int status = RunKwinfo(args, out, err, dos::LocaleText::ForCharset(charset));
  return {status, out.str(), err.str()};
}

// The sample reader with a key list that exercises every part of the report.
sample::ReaderOptions Reader() {
  sample::ReaderOptions options;
  installer::MainAreaRecord main = sample::SampleMainRecord(true);
  installer::SetU16(main, installer::kRightMargin, 72);
  installer::SetBool(main, installer::kDefaultInsert, false);
  options.main_record = main;
  installer::ColourSet colours = installer::DefaultColourSet();
  // The record holds two tables one after the other, monochrome first, so an index into the colour
  // table needs kColourTableSize added. The values return in the report as hex, here 5A.
  colours[installer::kColourTableSize + 0] = 0x5A;  // colour table, Normal Text
  colours[1] = 0x07;                                // monochrome table, Marked Block
  options.screen_record = colours;
  // For a command with several entries the list order decides: the first is the primary key, the
  // second the secondary, and a third is reported as dropped. Command 0 has all three. The command
  // codes are deliberately out of order, and 163, 220 and 254 belong to the section of keys the
  // installer doesn't offer.
  options.keys = std::vector<sample::KeyEntry>{
      {0, Ctrl('S')},
      {0, Ext(0x4B)},
      {0, Ctrl('Q') + "s"},  // a third one
      {125, Ext(0x3F)},
      {5, Ext(0x50)},
      {220, Ext(0x14)},
      {254, Ext(0x3C)},
      {163, "\x9B"},
      {252, Ctrl('J')},
      {15, Ctrl('Q') + Ctrl('C')},
      {15, Ext(0x76)},
  };
  return options;
}

// Gives each test its own scratch folder object and a way to put a sample reader in it. Write
// returns the full path; a second call with the same name replaces the earlier file, which the
// loops over damaged readers use.
class KwinfoTest : public ::testing::Test {
 protected:
  std::string Write(const sample::ReaderOptions& options, std::string_view name = "KW.EXE") {
    std::string path = dir_.File(name);
    WriteFile(path, sample::BuildReaderExe(options));
    return path;
  }
  ScratchDir dir_{ScratchDir::kStay};
};

TEST_F(KwinfoTest, ShowsTheOptionsColoursAndKeysOfAReader) {
  std::string path = Write(Reader());
  Outcome run = RunWith({path});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string& out = run.out;
  for (const char* line : {
           "[Options]",
           "General Configuration Options",
           " Support path                    C:\\KW\\",
           " Right margin                    72",
           " Default insert on               N",
           " Include KWKs in saved QWKs      Ask",
           "Operating System Shell Options",
           "[Colours: monochrome table]",
           " Normal Text                     0F",
           " Marked Block                    07",
           "[Colours: colour table]",
           " Normal Text                     5A",
           " Input window frame              39",
           "[Keys: command, primary, secondary]",
           " Character left             <CtrlS>                  <Lft>",
           " Line down                  <Dn>                     (None)",
           " Bottom of screen           <CtrlQ><CtrlC>           <CtrlPgDn>",
           " Bulk write to default fold <F5>                     (None)",
           " Abort command (1 char)     <CtrlJ>                  (None)",
           " Character right            (None)                   (None)",
           "[Keys not offered by the keyboard installer]",
           " 163                        literal:¢                (None)",
           " 220 Go to Options Menu     <AltT>                   (None)",
           " 254 No action (main)       <F2>                     (None)",
           " more than 2 definitions for command 0 Character left: <CtrlQ>s is dropped",
       }) {
    // Checks that the line is there, not where it stands; the order has its own test.
    EXPECT_TRUE(HasLine(out, line)) << "missing: " << line;
  }
  // find returns the first occurrence, and " 254 " is five characters long. The name must
  // therefore appear first in the line for 254, which fails if the main key list shows it too.
  EXPECT_EQ(out.find("No action (main)"), out.find(" 254 No action (main)") + 5);
}

TEST_F(KwinfoTest, KeysFollowTheEditorsOrderWithAnEmptyLinePerRule) {
  Outcome run = RunWith({Write(Reader())});
  std::vector<std::string> lines = SplitLines(run.out);
  auto header = std::find(lines.begin(), lines.end(), "[Keys: command, primary, secondary]");
  ASSERT_NE(header, lines.end());
  // header[239] is read below, so at least 240 lines must remain from the header on; otherwise the
  // iterators would run past the end.
  ASSERT_GT(lines.end() - header, 239);
  // Takes the 238 lines after the header. Index 0 is position 1 in the editor's order, so position
  // 17 is keys[16].
  std::vector<std::string> keys(header + 1, header + 239);
  EXPECT_EQ(keys[0].substr(0, 15), " Character left");
  EXPECT_EQ(keys[15].substr(0, 17), " Bottom of screen");
  EXPECT_EQ(keys[16], "");  // position 17 is a rule
  EXPECT_EQ(keys[17].substr(0, 11), " Go to line");
  EXPECT_EQ(keys[237].substr(0, 18), " Flush undo buffer");
  // With 22 rules among the 238 positions, 216 lines are left for commands.
  EXPECT_EQ(std::count(keys.begin(), keys.end(), ""), 22);
  // The first line after the list is the empty one that closes the section.
  EXPECT_EQ(header[239], "");
}

// The two readers differ in file name, size and the place of the keyboard area. Equal output means
// that none of these gets into the report, so reports can be compared line by line.
TEST_F(KwinfoTest, TheSameConfigurationGivesTheSameTextWhereverItLies) {
  sample::ReaderOptions small = Reader();
  small.size = 70 * 1024;
  sample::ReaderOptions large = Reader();
  large.size = 400 * 1024;
  large.keyboard_at = 1000;  // the forward search meets it first thing
  Outcome a = RunWith({Write(small, "A.EXE")});
  Outcome b = RunWith({Write(large, "B.EXE")});
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(a.out, b.out);

  // One key changed: exactly one line differs.
  sample::ReaderOptions changed = Reader();
  (*changed.keys)[4].keys = Ext(0x91);  // Line down: Ctrl+Down instead of Down
  Outcome c = RunWith({Write(changed, "C.EXE")});
  std::vector<std::string> la = SplitLines(a.out), lc = SplitLines(c.out);
  // The loop indexes both lists with the same i, so it must not start when their lengths differ.
  ASSERT_EQ(la.size(), lc.size());
  std::vector<std::string> differing;
  for (std::size_t i = 0; i < la.size(); ++i) {
    if (la[i] != lc[i]) differing.push_back(lc[i]);
  }
  EXPECT_EQ(
      differing,
      (std::vector<std::string>{" Line down                  <CtrlDn>                 (None)"}));
}

// The key is the single CP437 byte 0x9B, the cent sign. UTF-8 needs two bytes for it, ISO-8859-1
// has it as 0xA2, and ASCII, which the C locale names ANSI_X3.4-1968, has no such sign and gets a
// plain c.
TEST_F(KwinfoTest, CodePage437TextIsWrittenInTheLocalesCharacterSet) {
  std::string path = Write(Reader());
  EXPECT_TRUE(HasLine(RunWith({path}, "UTF-8").out,
                      " 163                        literal:\xC2\xA2                (None)"));
  EXPECT_TRUE(HasLine(RunWith({path}, "ISO-8859-1").out,
                      " 163                        literal:\xA2                (None)"));
  EXPECT_TRUE(HasLine(RunWith({path}, "ANSI_X3.4-1968").out,
                      " 163                        literal:c                (None)"));
}

#ifndef _WIN32  // modes and nanosecond stamps of POSIX
TEST_F(KwinfoTest, ReadsWithoutWritingEvenAReadOnlyFile) {
  std::string path = Write(Reader());
  const std::string before = ReadFile(path);
  struct stat st_before {};
  stat(path.c_str(), &st_before);
  // Comes after the first stat without disturbing the comparison: chmod changes the status time of
  // a file, not its modification time.
  chmod(path.c_str(), 0444);
  Outcome run = RunWith({path});
  EXPECT_EQ(run.status, 0) << run.err;
  struct stat st_after {};
  stat(path.c_str(), &st_after);
  EXPECT_EQ(ReadFile(path), before);
  // Comparing the bytes would not notice a file rewritten with the same content; the modification
  // time, down to nanoseconds, does.
  EXPECT_EQ(st_after.st_mtim.tv_sec, st_before.st_mtim.tv_sec);
  EXPECT_EQ(st_after.st_mtim.tv_nsec, st_before.st_mtim.tv_nsec);
}
#endif

TEST_F(KwinfoTest, AMissingOrDamagedReaderIsOneLineAndStatusOne) {
  struct Case {
    const char* what;
    sample::ReaderOptions options;
    std::string problem;
  };
  std::vector<Case> cases;
  // Each case starts from a fresh Reader() and spoils one thing in it, so the message can be put
  // down to that change alone. The text given is the start of the expected message, not all of it.
  auto add = [&](const char* what, auto change, std::string problem) {
    sample::ReaderOptions o = Reader();
    change(o);
    cases.push_back({what, o, std::move(problem)});
  };
  add(
      "no main area", [](sample::ReaderOptions& o) { o.omit_main = true; },
      "ID string (MAIN INST_82_TION AREA) not found");
  add(
      "no screen area", [](sample::ReaderOptions& o) { o.omit_screen = true; },
      "ID string (SCREEN INSTALLATION AREA) not found");
  add(
      "no keyboard area", [](sample::ReaderOptions& o) { o.omit_keyboard = true; },
      "Unable to locate keyboard installation area");
  // One byte over the limit of 2048, the smallest length that must be refused.
  add(
      "list too long", [](sample::ReaderOptions& o) { o.keyboard_len = 2049; },
      "the keyboard command list claims 2049 bytes, more than the 2048 it may have");
  add(
      "entry of seven key bytes",
      [](sample::ReaderOptions& o) {
        // The expected text stops before the byte offset, so the test doesn't depend on where the
        // sample builder puts the entry.
        o.keys->push_back({9, "1234567"});
      },
      "Keyboard installation area damaged: entry at byte ");
  add(
      "code 255",
      [](sample::ReaderOptions& o) {
        o.keys->insert(o.keys->begin(), {255, "1"});
      },
      "Keyboard installation area damaged: entry at byte ");
  add(
      "area at the end of the file",
      [](sample::ReaderOptions& o) {
        // The area begins 1000 bytes before the end while its list claims only 100. It is still
        // refused, so having room for the claimed list is not enough.
        o.keyboard_at = static_cast<std::int64_t>(o.size) - 1000;
        o.keyboard_len = 100;
      },
      "the keyboard installation area is cut short by the end of the file");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = Write(c.options);
    Outcome run = RunWith({path});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // rfind with position 0 can match only at the start, which makes this a "begins with" test.
    // The count of newlines below then proves that nothing follows the one line.
    EXPECT_EQ(run.err.rfind("kwinfo: " + path + ": " + c.problem, 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
  }
  Outcome missing = RunWith({dir_.File("NONE.EXE")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "kwinfo: " + dir_.File("NONE.EXE") + ": File not found\n");

  // A folder where the reader should be is named as one.
  const std::string folder = dir_.File("OLD");
  std::filesystem::create_directory(folder);
  Outcome directory = RunWith({folder});
  EXPECT_EQ(directory.status, 1);
  EXPECT_EQ(directory.out, "");
  EXPECT_EQ(directory.err, "kwinfo: " + folder + " is a directory\n");
}

// The CP437 letters of a path (0x80 to 0x9F among them) in each set asked for.
TEST_F(KwinfoTest, CodePageSwitchWritesTheOldBytes) {
  sample::ReaderOptions options = Reader();
  installer::MainAreaRecord main = *options.main_record;
  // In CP437 0x9A is a capital U with umlaut and 0x82 an e with acute. Both lie between 0x80 and
  // 0x9F, where ISO-8859-1 has control codes and no letters.
  installer::SetString(main, installer::kWorkPath, installer::kPathCapacity, "C:\\M\x9aLL\\\x82\\");
  options.main_record = main;
  const std::string exe = Write(options);
  const std::string cp437_line = " Work path                       C:\\M\x9aLL\\\x82\\";
  const std::string utf8_line = " Work path                       C:\\M\u00dcLL\\\u00e9\\";
  const dos::LocaleText utf8 = dos::LocaleText::ForCharset("UTF-8");
  struct Case {
    // The views point into exe, which is declared before the table and outlives it.
    std::vector<std::string_view> args;
    const dos::LocaleText* cp437;  // what --codepage 437 uses (a console passes UTF-8)
    std::string line;
  } cases[] = {
      {{exe}, nullptr, utf8_line},
      {{"--codepage", "437", exe}, nullptr, cp437_line},
      {{"--codepage=437", "--", exe}, nullptr, cp437_line},
      {{"--codepage", "437", exe}, &utf8, utf8_line},
  };
  // The default set is UTF-8 throughout. With a null cp437 the switch writes the stored bytes
  // unchanged; with a pointer it writes in that set, so the last case gives the UTF-8 line in
  // spite of the switch.
  for (const Case& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(RunKwinfo(c.args, out, err, utf8, c.cp437), 0) << err.str();
    EXPECT_TRUE(HasLine(out.str(), c.line)) << out.str().substr(0, 400);
  }
}

#ifndef _WIN32  // FIFOs, and a process killed mid-save by fork and signals
TEST_F(KwinfoTest, AReaderThatIsNoRegularFileIsRefusedAtOnce) {
  // A FIFO would hold the read until someone wrote to it.
  const std::string fifo = dir_.File("KW.EXE");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  {
    const auto start = std::chrono::steady_clock::now();
    // Opening a FIFO for reading normally blocks until a writer opens it, and nothing writes here.
    // The run can return quickly only if the kind of file is looked at before any blocking read.
    Outcome run = RunWith({fifo});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kwinfo: " + fifo + " is not a regular file\n");
  }
  // Beside a reader, a FIFO for its external editor setup is left out and told.
  std::filesystem::remove(fifo);
  // The FIFO has to be removed before this: Write opens the same name, and opening a FIFO for
  // writing would wait for a reader.
  const std::string path = Write(Reader());
  const std::string editor = dir_.File("KWEXTED.CFG");
  ASSERT_EQ(mkfifo(editor.c_str(), 0600), 0);
  const auto start = std::chrono::steady_clock::now();
  Outcome run = RunWith({path});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  // The editor setup is optional, so leaving it out gives a message but no failure status.
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "kwinfo: " + editor +
                         " is not a regular file; the external editor setup is left out\n");
}

// A kwset killed at the rename of KWEXTED.CFG's new file left its name; the
// next program to read the installation removes it (and no one else's).
TEST_F(KwinfoTest, ANameAKilledSaveLeftBesideTheEditorSetupIsRemoved) {
  const std::string path = Write(Reader());
  // Yields a process id that was real and is no longer running. The child leaves with _exit, so it
  // neither runs the test program's exit handlers nor flushes output buffers copied from the
  // parent.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  // Until it is waited for, an ended child stays in the process table as a zombie and its id still
  // counts as existing.
  waitpid(gone, nullptr, 0);
  // The number in the file name is the id of the process that was saving. The ended child's file
  // must go, while the one with this test's own id belongs to a live process and must stay.
  const std::string stale = dir_.File("KWEXTED.CFG." + std::to_string(gone) + "-1~");
  const std::string running = dir_.File("KWEXTED.CFG." + std::to_string(getpid()) + "-1~");
  WriteFile(stale, "half");
  WriteFile(running, "half");
  EXPECT_EQ(RunWith({path}).status, 0);
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(running));
}

#endif

// Help goes to the output with status 0. Wrong usage leaves the output empty and puts the usage
// line in the error text with status 2, so a script can tell it from an unreadable reader, which
// is 1.
TEST(KwinfoUsageTest, HelpAndWrongUsage) {
  Outcome help = RunWith({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: kwinfo [--codepage 437] [--] [KW.EXE]\n", 0), 0u);
  EXPECT_NE(help.out.find("diff"), std::string::npos);
  EXPECT_EQ(RunWith({"-h"}).out, help.out);

  // Covers unknown switches, two file names with and without "--", code pages other than 437 in
  // both spellings, and a --codepage with no value after it.
  for (std::vector<std::string_view> args :
       {std::vector<std::string_view>{"-x"}, std::vector<std::string_view>{"A.EXE", "B.EXE"},
        std::vector<std::string_view>{"--verbose", "A.EXE"},
        std::vector<std::string_view>{"--", "A.EXE", "B.EXE"},
        std::vector<std::string_view>{"--codepage", "850", "A.EXE"},
        std::vector<std::string_view>{"--codepage=1252"},
        std::vector<std::string_view>{"A.EXE", "--codepage"}}) {
    Outcome run = RunWith(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("usage: kwinfo [--codepage 437] [--check | --drives] [--] [KW.EXE]"),
              std::string::npos);
  }

  // After "--" a name is a name, however it looks: here, files that are not there.
  for (std::string_view name : {"-h", "--help", "--version", "--"}) {
    // Only the first "--" ends the switches. A second one is taken as a file name, so it ends in
    // status 1 for a missing file and not in 2 for wrong usage.
    Outcome run = RunWith({"--", name});
    EXPECT_EQ(run.status, 1) << name;
    EXPECT_EQ(run.out, "") << name;
    EXPECT_EQ(run.err, "kwinfo: " + std::string(name) + ": File not found\n") << name;
  }
}

#ifndef _WIN32  // a POSIX shell and locales; the .exe runs in the wine e2e tests
// The program itself, as a user runs it: no argument reads KW.EXE in the
// current directory, found whatever the case of its name.
TEST_F(KwinfoTest, TheProgramReadsKwExeInTheCurrentDirectory) {
  Write(Reader(), "kw.exe");
  // Runs the built program with env as variable assignments in front of it. popen hands back only
  // standard output, so the error text goes to a file in the scratch folder, which the shell
  // empties at each run.
  auto shell = [&](const std::string& env) {
    std::string command =
        "cd '" + dir_.path() + "' && " + env + " '" KWINFO_BINARY "' 2>stderr.txt";
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    // Reads until the program closes its end. Calling pclose earlier would cut the output off.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      out.append(buffer, n);
    int status = pclose(pipe);
    // A shell that did not exit normally has no exit code to report, so -1 stands in and matches
    // none of the expected values.
    return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, out,
                   ReadFile(dir_.File("stderr.txt"))};
  };
  Outcome utf8 = shell("LC_ALL=C.UTF-8");
  EXPECT_EQ(utf8.status, 0) << utf8.err;
  // The in-process run with a named character set is the yardstick: the program must arrive at the
  // same set from its environment.
  EXPECT_EQ(utf8.out, RunWith({dir_.File("kw.exe")}, "UTF-8").out);
  Outcome plain = shell("LC_ALL=C");
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.out, RunWith({dir_.File("kw.exe")}, "ANSI_X3.4-1968").out);
  // Builds the locale inside the scratch folder, and LOCPATH below tells the C library to look
  // there, so the system need not have a Latin-1 locale installed.
  ASSERT_TRUE(MakeLatin1Locale(dir_.path())) << "localedef (Debian's locales) is needed";
  Outcome latin1 = shell("LOCPATH='" + dir_.path() + "' LC_ALL=" + kLatin1Locale);
  EXPECT_EQ(latin1.status, 0);
  EXPECT_EQ(latin1.out, RunWith({dir_.File("kw.exe")}, "ISO-8859-1").out);
  // Had the locale failed to load, the program would have stayed in the C locale and written the
  // same text as the plain run.
  EXPECT_NE(latin1.out, plain.out);

  std::filesystem::remove(dir_.File("kw.exe"));
  Outcome missing = shell("LC_ALL=C");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "kwinfo: KW.EXE: File not found\n");
}
#endif

}  // namespace
}  // namespace kwinfo

namespace kwinfo {
namespace {

TEST_F(KwinfoTest, TheExternalEditorSetupBesideTheReaderIsTheLastSectionOfItsFiles) {
  const std::string path = Write(Reader());
  // The first run comes before any setup file exists, to show that the heading depends on the
  // file.
  EXPECT_EQ(RunWith({path}).out.find("[External editor"), std::string::npos)
      << "no KWEXTED.CFG, no section";

  // A fresh record takes its file paths from the main record. Refer and Message are not set below,
  // yet the report shows them under C:\KW\WORK\.
  installer::ExternalEditorRecord editor =
      installer::FreshEditorRecord(sample::SampleMainRecord(true));
  installer::SetString(editor, installer::kEditorSpec, 64, "C:\\ED\\Q.EXE");
  installer::SetU16(editor, installer::kEditorRamToFree, 320);
  installer::SetBool(editor, installer::kAddressFirst, true);
  installer::SetBool(editor, installer::kEditorSwapShell, true);
  installer::SetBool(editor, installer::kEditorSmartSwap, true);
  installer::SetBool(editor, installer::kEditorEmsSwap, false);
  // The lower-case name checks that the file is found in any case, while the heading keeps its
  // fixed spelling. The bytes after the record must be ignored, not refused.
  WriteFile(dir_.File("kwexted.cfg"), std::string(editor.begin(), editor.end()) + "tail");
  Outcome run = RunWith({path});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string section =
      "\n[External editor: KWEXTED.CFG]\n"
      " Use 2 file names                Y\n"
      " Ed. spec                        C:\\ED\\Q.EXE\n"
      " Refer                           C:\\KW\\WORK\\REFER.TXT\n"
      " Message                         C:\\KW\\WORK\\MESSAGE.TXT\n"
      " Options\n"
      " Address first                   Y\n"
      " RAM to make free in shell swap  320\n"
      " Min. RAM free before smart swap 300\n"
      " Swapping shell                  Y\n"
      " Smart swap shell                Y\n"
      " Use EMS for swap                N\n";
  // Only the machine's own account of the paths follows it.
  const std::size_t paths = run.out.find("\n[Paths on this machine]\n");
  ASSERT_NE(paths, std::string::npos);
  // The subtraction below is unsigned. If the section were longer than the text before the paths,
  // it would wrap to a huge position and substr would throw.
  ASSERT_GE(paths, section.size());
  // Compares the text that ends exactly where the paths begin, so another section in between would
  // make it fail.
  EXPECT_EQ(run.out.substr(paths - section.size(), section.size()), section);

  // One that is too short to be a setup is told, and the rest still shown.
  WriteFile(dir_.File("kwexted.cfg"), "short");
  // Five bytes are fewer than the 269 a setup needs. The section is dropped and the reason goes to
  // the error text, but the status stays 0 and the keys are still listed.
  run = RunWith({path});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.find("[External editor"), std::string::npos);
  EXPECT_NE(run.out.find("[Keys not offered"), std::string::npos);
  EXPECT_NE(run.err.find("KWEXTED.CFG cannot be read or is shorter than 269 bytes"),
            std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace kwinfo

// The paths on this machine, told through POSIX folders, environment and the
// kwset program beside kwinfo: the native build only (the drive map's own
// rules are host-neutral and tested in tests/dos).
#ifndef _WIN32
namespace kwinfo {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    // The old value is copied before setenv runs, because the pointer from getenv need not stay
    // valid once the variable changes.
    if (const char* old = std::getenv(name)) old_ = old;
    // The last argument lets setenv replace a value that is already there; with 0 it would leave
    // it alone.
    setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      // A variable that did not exist is removed again, since an empty value is not the same as
      // none.
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; string literals do.
  const char* name_;
  // Empty optional means the variable was not set before; a variable set to an empty string is
  // kept as such.
  std::optional<std::string> old_;
};

// A sample reader laid out as an emulator's drive C: holds it, in dos/KW with
// its support path C:\KW\, and the download folder moved to a drive D:.
class KwinfoPathsTest : public KwinfoTest {
 protected:
  // The base class is built first, so dir_ already exists when HOME is pointed at it. The other
  // two variables are overridden as well, to keep the settings of whoever runs the tests out of
  // the results.
  KwinfoPathsTest()
      : home_("HOME", dir_.path()), drives_("QP_DRIVES", ""), config_("XDG_CONFIG_HOME", "") {
    // Only the work folder and pkunzip.exe are made. The folder, upload and compression paths stay
    // missing on purpose, so one report shows each outcome.
    std::filesystem::create_directories(std::filesystem::path(dir_.path()) / "dos/KW/work");
    std::filesystem::create_directories(std::filesystem::path(dir_.path()) / "dos/util");
    WriteFile(dir_.File("dos/util/pkunzip.exe"), "x");
    sample::ReaderOptions options = Reader();
    installer::SetString(*options.main_record, installer::kDownloadDir, 64, "D:\\DOWN\\");
    reader_ = dir_.File("dos/KW/KW.EXE");
    WriteFile(reader_, sample::BuildReaderExe(options));
  }
  // Returns everything from the heading to the end of the output, which works because this section
  // comes last. Without the heading the result is empty.
  std::string Section(const std::string& out) {
    const std::size_t at = out.find("[Paths on this machine]\n");
    return at == std::string::npos ? std::string() : out.substr(at);
  }
  // Destroyed before the base class and its folder, so HOME is put back while the scratch folder
  // object still exists.
  ScopedVariable home_, drives_, config_;
  std::string reader_;
};

TEST_F(KwinfoPathsTest, EveryConfiguredPathIsToldFoundMissingOrOnAnUnmappedDrive) {
  // The reader lies in dos/KW and its support path is C:\KW\, so C: must be the dos folder. Names
  // that exist are shown as they are on disk, as in "work" for WORK, and missing ones keep their
  // DOS spelling.
  const std::string c = dir_.File("dos");
  Outcome run = RunWith({reader_});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Section(run.out),
            "[Paths on this machine]\n"
            " Support path                    C:\\KW\\ -> " +
                c +
                "/KW: found\n"
                " Work path                       C:\\KW\\WORK\\ -> " +
                c +
                "/KW/work: found\n"
                " Folder path / name              C:\\KW\\FOLDERS\\ -> " +
                c +
                "/KW/FOLDERS: missing\n"
                " Upload directory                C:\\KW\\UP\\ -> " +
                c +
                "/KW/UP: missing\n"
                " Download directory              D:\\DOWN\\: drive not mapped\n"
                " Decompression program filespec  C:\\UTIL\\PKUNZIP.EXE -> " +
                c +
                "/util/pkunzip.exe: found\n"
                " Compression program filespec    C:\\UTIL\\PKZIP.EXE -> " +
                c +
                "/util/PKZIP.EXE: missing\n"
                " Disk swap path / file name      ;KWSWAP.$$$ -> " +
                c + "/KW: folder found\n");

  // --check: only the section, and a status a script can test.
  Outcome check = RunWith({"--check", reader_});
  // The same reader gave status 0 in the full report. With --check, the missing paths and the
  // unmapped drive turn it into 1.
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.out, Section(run.out));

  // Everything there, D: mapped by the variable: the check passes.
  for (const char* folder : {"dos/KW/FOLDERS", "dos/KW/UP", "cd/DOWN"}) {
    std::filesystem::create_directories(std::filesystem::path(dir_.path()) / folder);
  }
  WriteFile(dir_.File("dos/util/PKZIP.EXE"), "x");
  // Hides the fixture's value until the end of the test. It is destroyed before the fixture, so
  // the two put their old values back in the right order.
  ScopedVariable d("QP_DRIVES", "D=" + dir_.File("cd"));
  check = RunWith({"--check", reader_});
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_NE(check.out.find(" Download directory              D:\\DOWN\\ -> " + dir_.File("cd") +
                           "/DOWN: found\n"),
            std::string::npos)
      << check.out;
}

// The swap path is a folder and the start of the swap files' names: the
// folder is what must be there. A ';' ends the folder; with none before it,
// the files go to the reader's folder, its current directory.
TEST_F(KwinfoPathsTest, TheSwapFilesFolderIsCheckedNotTheirName) {
  const std::string c = dir_.File("dos");
  struct Case {
    const char* swap;
    std::string told;  // after the label
  };
  // Without a ';' the part after the last backslash is the start of a file name: C:\KW\WORK\KWSWAP
  // checks C:\KW\WORK. With one, all that stands before it is the folder. A path with no drive
  // letter but a leading backslash starts at the top of the reader's own drive, and C:KW checks
  // the top folder of C:.
  const Case cases[] = {
      {";KWSWAP.$$$", ";KWSWAP.$$$ -> " + c + "/KW: folder found"},
      {"KWSWAP.$$$", "KWSWAP.$$$ -> " + c + "/KW: folder found"},
      {"C:\\KW\\WORK\\KWSWAP", "C:\\KW\\WORK\\KWSWAP -> " + c + "/KW/work: folder found"},
      {"C:\\KW\\WORK;KWSWAP.$$$", "C:\\KW\\WORK;KWSWAP.$$$ -> " + c + "/KW/work: folder found"},
      {"C:\\KW\\WORK\\", "C:\\KW\\WORK\\ -> " + c + "/KW/work: folder found"},
      {"\\UTIL\\SW", "\\UTIL\\SW -> " + c + "/util: folder found"},
      {"C:KW", "C:KW -> " + c + ": folder found"},
      {"C:\\TEMP\\KWSWAP", "C:\\TEMP\\KWSWAP -> " + c + "/TEMP: folder missing"},
      {"D:\\SWAP\\KW", "D:\\SWAP\\KW: drive not mapped"},
  };
  for (const Case& t : cases) {
    sample::ReaderOptions options = Reader();
    installer::SetString(*options.main_record, installer::kSwapPath, 64, t.swap);
    WriteFile(reader_, sample::BuildReaderExe(options));
    Outcome run = RunWith({"--check", reader_});
    // The status is not tested, because other configured paths, such as the upload folder, are
    // missing in each case and would fail the check anyway.
    const std::string line = " Disk swap path / file name      " + t.told;
    EXPECT_TRUE(HasLine(run.out, line)) << line << "\n" << run.out;
  }
}

TEST_F(KwinfoPathsTest, TheEditorsFilesAreCheckedWhereTheReaderWritesThem) {
  installer::ExternalEditorRecord editor =
      installer::FreshEditorRecord(sample::SampleMainRecord(true));
  // The argument after the program's name is no part of the path: the report shows Q.EXE alone and
  // finds it as q.exe in the reader's folder.
  installer::SetString(editor, installer::kEditorSpec, 64, "Q.EXE /NOBAK");  // from KW's folder
  WriteFile(dir_.File("dos/KW/q.exe"), "x");
  WriteFile(dir_.File("dos/KW/KWEXTED.CFG"), std::string(editor.begin(), editor.end()));
  Outcome run = RunWith({reader_});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string kw = dir_.File("dos/KW");
  // The editor program itself must exist. For Refer and Message the folder is enough, since the
  // reader writes those files; neither exists here and both lines still say "folder found".
  for (const std::string& line :
       {" Ed. spec                        Q.EXE -> " + kw + "/q.exe: found",
        " Refer                           C:\\KW\\WORK\\REFER.TXT -> " + kw +
            "/work/REFER.TXT: folder found",
        " Message                         C:\\KW\\WORK\\MESSAGE.TXT -> " + kw +
            "/work/MESSAGE.TXT: folder found"}) {
    EXPECT_TRUE(HasLine(Section(run.out), line)) << line << "\n" << Section(run.out);
  }
}

TEST_F(KwinfoPathsTest, DrivesTellsWhereEachLetterWasLearnt) {
  std::filesystem::create_directories(std::filesystem::path(dir_.path()) / ".dosbox");
  // The mount command is the second line of the file, as the expected text says. The "~" stands
  // for HOME, here the scratch folder; the drive letter is shown in upper case and the option
  // after the path is left out.
  WriteFile(dir_.File(".dosbox/dosbox-0.74-3.conf"), "[autoexec]\nmount e ~/games -freesize 10\n");
  ScopedVariable d("QP_DRIVES", "D=/media/cd");
  Outcome run = RunWith({"--drives", reader_});
  ASSERT_EQ(run.status, 0) << run.err;
  // Each drive has a different source: C: follows from where the reader lies and its support path,
  // D: from the variable, E: from the emulator's configuration. Nothing creates the games folder,
  // so a mapping is listed without it.
  EXPECT_EQ(run.out,
            "[DOS drives on this machine]\n"
            " C: " +
                dir_.File("dos") +
                "\n"
                "     from KW.EXE in " +
                dir_.File("dos/KW") +
                ", support path C:\\KW\\\n"
                " D: /media/cd\n"
                "     from QP_DRIVES\n"
                " E: " +
                dir_.File("games") +
                "\n"
                "     from " +
                dir_.File(".dosbox/dosbox-0.74-3.conf") + ", line 2\n");
}

// kwset takes kwinfo's whole report back, the machine's paths included, and
// changes nothing: that section is told, not set.
TEST_F(KwinfoPathsTest, TheReportWithItsPathsGoesBackThroughKwsetUnchanged) {
  Outcome run = RunWith({reader_});
  ASSERT_EQ(run.status, 0);
  // Makes sure the report really holds the section; otherwise the run below would prove nothing
  // about it.
  ASSERT_NE(Section(run.out), "");
  WriteFile(dir_.File("report.txt"), run.out);
  const std::string before = ReadFile(reader_);
  // Both output streams of kwset go to one file, so its messages can be shown when the status is
  // not 0.
  const std::string command = "'" KWSET_BINARY "' '" + dir_.File("report.txt") + "' '" + reader_ +
                              "' >" + dir_.File("kwset.out") + " 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(dir_.File("kwset.out"));
  // A byte-for-byte comparison: the settings in the report are those already in the reader, so
  // writing them back must leave the file the same.
  EXPECT_EQ(ReadFile(reader_), before);
}

}  // namespace
}  // namespace kwinfo
#endif  // _WIN32
