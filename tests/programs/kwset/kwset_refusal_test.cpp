/*
 * Checks what kwset refuses and that a refusal leaves the installation as it was. Bad settings are
 * kept as data: ExpectRefused installs a sample reader, applies the text and compares stderr with
 * what Told() builds from the same entry. The file tests plant FIFOs, links or another program's
 * bytes, take a snapshot with Files() or Traces() before the run and compare it afterwards. Two of
 * them use SaveMeanwhile to act while kwset waits for the lock on KW.EXE.
 */
#include <chrono>
#include <functional>

#include "tests/programs/kwset/kwset_fixture.h"

#ifndef _WIN32
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/save_meanwhile.h"
#endif

namespace kwset {
namespace {

struct Refusal {
  int line;
  std::string message;
};

// `refusals` stands in the order kwset tells them. `name` is a bare pointer, so a caller that
// passes c_str() must keep its string alive during the check.
struct BadSettings {
  const char* name;
  std::string settings;
  std::vector<Refusal> refusals;
};

// Each getline overwrites `line`, so the last one read is left. For "[Options]\n Right margin
// 0\n" and number 2, the second pass leaves " Right margin  0".
std::string LineText(const std::string& text, int number) {
  std::istringstream in(text);
  std::string line;
  for (int n = 0; n < number; ++n) std::getline(in, line);
  return line;
}

// What kwset tells: each refused line with its text below, then the count.
std::string Told(const std::string& file, const BadSettings& bad) {
  std::string told;
  for (const Refusal& r : bad.refusals) {
    told += file + ":" + std::to_string(r.line) + ": " + r.message + "\n    " +
            LineText(bad.settings, r.line) + "\n";
  }
  // One refusal ends in "1 line refused", two in "2 lines refused".
  const std::size_t n = bad.refusals.size();
  return told + "kwset: " + file + ": " + std::to_string(n) + (n == 1 ? " line" : " lines") +
         " refused; nothing written\n";
}

// These headings have to stay above the tables that use them: objects at namespace scope in one
// source file are initialized in the order of their definitions. Each ends in a newline and so
// takes exactly one line in the line numbers below.
const std::string kOptions = "[Options]\n";
const std::string kKeys = "[Keys: command, primary, secondary]\n";
const std::string kEditor = "[External editor: KWEXTED.CFG]\n";

const std::vector<BadSettings> kBadSettings = {
    {"unknown label", kOptions + " Rihgt margin  72\n", {{2, "no option has this label"}}},
    {"duplicate line",
     kOptions + " Right margin  72\n Right margin  73\n",
     {{3, "Right margin: given twice, first on line 2"}}},
    {"number out of range",
     kOptions + " Right margin                    1200\n",
     {{2, "Right margin: 1200 is not in 1..999 (Value not in valid range)"}}},
    {"malformed number",
     kOptions + " Fixed tab size  -4\n",
     {{2, "Fixed tab size: -4 is not a number (Invalid number)"}}},
    {"neither Y nor N",
     kOptions + " Use tag lines  maybe\n",
     {{2, "Use tag lines: maybe is not Y or N"}}},
    {"unknown choice",
     kOptions + " Printer port  LPT3\n",
     {{2, "Printer port: LPT3 is not LPT1, LPT2 or File"}}},
    {"rules undo a line",
     kOptions + " Default word wrap on  N\n Default right justify  Y\n",
     {{3,
       "Default right justify: Y contradicts \"Default word wrap on\" N on line 2, which "
       "makes it N"}}},
    {"attribute not in hex",
     "[Colours: colour table]\n Normal Text  100\n",
     {{2, "Normal Text: 100 is not an attribute in hex, 00 to FF"}}},
    {"unknown section", "[Colors]\n Normal Text  1F\n", {{1, "no section has this heading"}}},
    {"setting before any section",
     " Right margin  72\n" + kOptions,
     {{1, "a setting before the first [section] heading"}}},
    {"key text that does not parse",
     kKeys + " Character left  <CtrlS><F13>\n",
     {{2, "Character left: primary key <CtrlS><F13>: <F13> is not a key name"}}},
    {"three keys",
     kKeys + " Character left  <F3> <F4> <F5>\n",
     {{2,
       "Character left: more than a primary and a secondary key (outside kwinfo's columns, "
       "blanks separate the keys)"}}},
    {"conflict with a key the file keeps",
     kKeys + " Character left  <CtrlD>\n",
     {{2,
       "Character left: primary key <CtrlD> collides with <CtrlD>, the primary key of "
       "\"Character right\""}}},
    {"conflict between two lines",
     kKeys + " Character left  <CtrlS>  <F3>\n Character right  <F3><F4>\n",
     {{2,
       "Character left: secondary key <F3> collides with <F3><F4>, the primary key of "
       "\"Character right\" (line 3)"}}},
    {"a key that is never written",
     "[Keys not offered by the keyboard installer]\n 254  <F3>\n",
     {{2,
       "254 No action (main): the keys of this command are kept in the table but never "
       "written to KW.EXE"}}},
    {"not a command's code",
     "[Keys not offered by the keyboard installer]\n 300  <F3>\n",
     {{2, "a line of this section starts with the command's code, 0 to 254"}}},
    {"editor number out of range",
     kEditor + " RAM to make free in shell swap  601\n",
     {{2, "RAM to make free in shell swap: 601 is not in 0..600 (Value not in valid range)"}}},
    {"no character of code page 437",
     kOptions + " Work path  C:\\\xE2\x82\xAC\n",
     {{2,
       "the line holds bytes that are no character of code page 437 in the locale's "
       "character set"}}},
    {"text longer than its field",
     kOptions + " Work path  C:\\" + std::string(66, 'W') + "\\\n" + kEditor + " Options  " +
         std::string(65, 'x') + "\n",
     {{2, "Work path: 70 characters, the field holds 64"},
      {4, "Options: 65 characters, the field holds 64"}}},
    {"two lines that differ",
     kKeys + " Page up  <CtrlR>  <PgUp>\n Page up  <CtrlR>\n",
     {{3, "Page up: given twice, first on line 2"}}},
    {"a letter first",
     kKeys + " Page up  ab\n Page down  <CtrlC>  q<F1>\n",
     {{2,
       "Page up: 'ab' starts with a letter, which the keyboard editor takes only in literal "
       "mode; write literal:ab if those keys are meant"},
      {3,
       "Page down: 'q<F1>' starts with a letter, which the keyboard editor takes only in "
       "literal mode; write literal:q<F1> if those keys are meant"}}},
    {"a secondary key without a primary",
     kKeys + " Page up  (None)\n Page down  (None)  <F3>\n",
     {{2,
       "Page up: a secondary key <PgUp> and no primary key; the reader would take <PgUp> as "
       "the primary, so give it as the primary key"},
      {3,
       "Page down: a secondary key <F3> and no primary key; the reader would take <F3> as "
       "the primary, so give it as the primary key"}}},
    {"nothing after literal:",
     kKeys + " Page up  literal:\n",
     {{2, "Page up: primary key literal:: no key after literal:"}}},
    {"several at once",
     "# a comment\n" + kOptions + " Right margin  0\n Left margin  x\n\n" + kKeys +
         " Character left  <F13>\n Nonsense  <F3>\n" + kEditor + " Ed. spec\n Ed. spec  X\n" +
         kOptions + " Right margin  72\n",
     {{3, "Right margin: 0 is not in 1..999 (Value not in valid range)"},
      {4, "Left margin: x is not a number (Invalid number)"},
      {7, "Character left: primary key <F13>: <F13> is not a key name"},
      {8, "no command of the keyboard installer has this name"},
      {11, "Ed. spec: given twice, first on line 10"},
      {13, "Right margin: given twice, first on line 3"}}},
};

// Checks one entry from start to end. It uses EXPECT and not ASSERT, so a loop over a table goes
// on to the next entry after a mismatch.
class KwsetRefusalTest : public KwsetTest {
 protected:
  // Every bad line is told, all at once, and no file changes.
  void ExpectRefused(const BadSettings& bad) {
    SCOPED_TRACE(bad.name);
    const std::string exe = Install("r");
    // Taken after Install, which writes folder r again on each call, and before Apply, so that
    // kwset alone can account for a difference.
    const std::map<std::string, std::string> before = Files(exe);
    const Outcome run = Apply(bad.settings, exe);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // Apply writes the text to the same path that SettingsPath() returns, which is why Told() can
    // name the file.
    EXPECT_EQ(run.err, Told(SettingsPath(), bad));
    std::map<std::string, std::string> now = Files(exe);
    now.erase("mine.conf");
    // Comparing inside EXPECT_TRUE keeps the bytes of a whole program out of the failure text.
    EXPECT_TRUE(now == before) << "a file changed";
    EXPECT_EQ(Apply(bad.settings, exe, true).status, 1) << "a dry run refuses them too";
  }
};

TEST_F(KwsetRefusalTest, BadSettingsAreRefusedWholeWithEveryLineTold) {
  for (const BadSettings& bad : kBadSettings) ExpectRefused(bad);
}

// A key named as other programs name it is refused, with the spelling that
// means it here.
TEST_F(KwsetRefusalTest, KeysInAnotherNotationAreToldTheirKeyText) {
  const std::pair<std::string, std::string> notations[] = {
      {"Ctrl+R", "<CtrlR>"},     {"Ctrl-R", "<CtrlR>"},       {"ctrl+r", "<CtrlR>"},
      {"^R", "<CtrlR>"},         {"C-r", "<CtrlR>"},          {"CtrlR", "<CtrlR>"},
      {"Alt+X", "<AltX>"},       {"M-x", "<AltX>"},           {"Alt+F4", "<AltF4>"},
      {"Shift+F1", "<ShiftF1>"}, {"S-Tab", "<ShiftTab>"},     {"F9", "<F9>"},
      {"Esc", "<Esc>"},          {"Enter", "<CtrlM>"},        {"Ctrl+Enter", "<CtrlJ>"},
      {"Tab", "<CtrlI>"},        {"Backspace", "<CtrlH>"},    {"Left", "<Lft>"},
      {"PgUp", "<PgUp>"},        {"Ctrl+PgDn", "<CtrlPgDn>"}, {"Delete", "<Del>"},
      {"<Enter>", "<CtrlM>"},    {"<Ctrl+R>", "<CtrlR>"},     {"<ctrlr>", "<CtrlR>"},
      {"^KB", "<CtrlK>B"},       {"^K^B", "<CtrlK><CtrlB>"},  {"Ctrl+K<F1>", "<CtrlK><F1>"},
      {"Shift+a", "literal:A"},
  };
  for (const auto& [text, spelling] : notations) {
    ExpectRefused({text.c_str(),
                   kKeys + " Page up  " + text + "\n",
                   {{2, "Page up: '" + text + "' is not a key text; write " + spelling}}});
  }
  // The secondary column is read the same way; a key the reader's keyboard
  // does not have is told so.
  ExpectRefused({"secondary",
                 kKeys + " Page up  <CtrlR>  Ctrl+PgUp\n",
                 {{2, "Page up: 'Ctrl+PgUp' is not a key text; write <CtrlPgUp>"}}});
  // These have no spelling to offer, so the message ends differently from the one for keys that
  // only need rewriting.
  for (const std::string text : {"Ctrl+Alt+Del", "Shift+PgUp", "Ctrl+Esc"}) {
    ExpectRefused({text.c_str(),
                   kKeys + " Page up  " + text + "\n",
                   {{2, "Page up: '" + text +
                            "' is not a key text, and the reader's keyboard has no such key"}}});
  }
}

// A refused line is repeated for the user to see, not for the terminal to
// act on: a line that would retitle the window or clear the screen shows its
// controls as text.
TEST_F(KwsetTest, ARefusedLineNeverReachesTheTerminalRaw) {
  const std::string exe = Install("r");
  // \xc2\x9b is U+009B in UTF-8, a control character that terminals may take for ESC [. The
  // literal is split before 6n because the hex escape would otherwise take the 6 as one more
  // digit.
  const std::string line =
      "\x1b]2;title\x07\x1b[2J\xc2\x9b"
      "6n";
  const Outcome run = Apply(line + "\n", exe);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find('\x07'), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("\xc2\x9b"), std::string::npos) << run.err;
  // ESC is shown as ^[ and BEL as ^G, while the two bytes of U+009B become the single text \x9b.
  // The four blanks are the usual indent of a repeated line.
  EXPECT_NE(run.err.find("\n    ^[]2;title^G^[[2J\\x9b6n\n"), std::string::npos) << run.err;
}

#ifndef _WIN32  // a FIFO
TEST_F(KwsetTest, AReaderOrSettingsThatAreNoRegularFileAreRefusedAtOnce) {
  const std::string exe = Install("r");
  // The pipe carries the reader's usual name in a folder of its own, so its type is what the
  // refusal is about. Opening a pipe to read waits until someone opens it to write, so kwset must
  // look at the type first.
  const std::string fifo = Folder("pipes") + "/KW.EXE";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string settings = SettingsPath();
  WriteFile(settings, "");
  // The views point into the strings above, which live until the end of the test.
  struct Case {
    std::vector<std::string_view> args;
    std::string err;
  };
  const Case cases[] = {
      {{settings, fifo}, "kwset: " + fifo + " is not a regular file\n"},
      {{fifo, exe}, "kwset: " + fifo + " is not a regular file\n"},
  };
  for (const Case& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    const Outcome run = Kwset(c.args);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.err);
  }
}

namespace fs = std::filesystem;

// Settings that change every file kwset writes: KW.EXE, KW.HLP, KWEXTED.CFG.
const std::string kEveryFile = kOptions + " Right margin  60\n" + kKeys +
                               " Character left  <CtrlF12>  <Lft>\n" + kEditor +
                               " Address first  Y\n";

// Every name below `dir` (links as links) with its bytes and its modification
// time, and the folders' times too: a write that was put back afterwards, or
// a journal made and removed, still shows.
std::map<std::string, std::pair<std::string, fs::file_time_type>> Traces(const fs::path& dir) {
  // Keyed by path relative to `dir`; each value pairs the content, or a marker for what is no
  // regular file, with the time.
  std::map<std::string, std::pair<std::string, fs::file_time_type>> traces;
  std::error_code ec;
  // The folder's own time changes when a name in it is made, removed or renamed, which is how a
  // short-lived journal is noticed.
  traces["."] = {"", fs::last_write_time(dir, ec)};
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string name = fs::relative(entry.path(), dir).string();
    // Links are handled first because is_regular_file() and last_write_time() follow them, and a
    // link to nothing has neither bytes nor a time. The link's target text is recorded in their
    // place.
    if (entry.is_symlink()) {
      traces[name] = {"-> " + fs::read_symlink(entry.path()).string(), {}};
    } else {
      traces[name] = {entry.is_regular_file() ? ReadFile(entry.path().string()) : "<dir>",
                      fs::last_write_time(entry.path(), ec)};
    }
  }
  return traces;
}

// Sets every file and folder below `dir` a day back, so that any write is seen.
void DateBack(const fs::path& dir) {
  // A whole day is far more than the resolution of a file system's clock, so a write made moments
  // after the snapshot cannot end up with the same time.
  const auto then = fs::file_time_type::clock::now() - std::chrono::hours(24);
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    // last_write_time follows links, and this form throws when the target is missing.
    if (!entry.is_symlink()) fs::last_write_time(entry.path(), then);
  }
  fs::last_write_time(dir, then);
}

// Falls back to 65534 when the user database has no such name. The callers pass the result as the
// group id as well.
uid_t Nobody() {
  const passwd* pw = getpwnam("nobody");
  return pw != nullptr ? pw->pw_uid : 65534;
}

// Root in a folder another user ("nobody") owns: a name there that leads to
// a missing file, or to a file of root's kept where that user cannot go, is
// refused in the words of every such refusal before the first byte of any
// file changes, and nothing is made where a link points.
TEST_F(KwsetTest, NamesPlantedInAnotherUsersFolderAreRefusedBeforeAnyFileChanges) {
  // Giving files to another user with chown takes root's rights, so the test cannot be set up
  // otherwise.
  if (geteuid() != 0) GTEST_SKIP() << "planted links matter to root: run the tests as root";
  struct Case {
    const char* what;
    const char* name;  // the file planted
    bool hard_link;    // a second name of root's file; else a symbolic link to a missing one
    uid_t link_owner;
    std::string refusal;
  };
  // Two refusals are covered: a symbolic link to a missing file, whoever owns the link, and a hard
  // link to root's file in the other user's folder. `link_owner` is read for the symbolic links
  // only.
  const Case cases[] = {
      {"KWEXTED.CFG: the folder owner's link to nothing", "KWEXTED.CFG", false, Nobody(),
       " is a link to a missing file; nothing written"},
      {"KWEXTED.CFG: root's own link to nothing", "KWEXTED.CFG", false, 0,
       " is a link to a missing file; nothing written"},
      {"KW.HLP: a link to nothing", "KW.HLP", false, Nobody(),
       " is a link to a missing file; nothing written"},
      {"KW.EXE: a second name of root's file", "KW.EXE", true, 0,
       " is a link to a file owned by another user; not written"},
      {"KW.HLP: a second name of root's file", "KW.HLP", true, 0,
       " is a link to a file owned by another user; not written"},
      {"KWEXTED.CFG: a second name of root's file", "KWEXTED.CFG", true, 0,
       " is a link to a file owned by another user; not written"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = "case" + std::to_string(n++);
    const std::string exe = Install(folder + "/shared");
    const fs::path shared = fs::path(exe).parent_path();
    const fs::path hidden = root_ / folder / "private";
    fs::create_directory(hidden);
    // With mode 0700 nobody but the owner, here root, can enter the folder, so the folder's other
    // user could not reach the file by its first name.
    chmod(hidden.c_str(), 0700);
    // An editor setup of root's to start from, where it is to be planted.
    if (std::string(c.name) == "KWEXTED.CFG" && c.hard_link) {
      // Install writes no KWEXTED.CFG unless it is given a record. Applying one editor setting
      // makes kwset create the file, which the rename below needs.
      ASSERT_EQ(Apply(kEditor + " Address first  N\n", exe).status, 0);
    }
    const fs::path planted = shared / c.name;
    if (c.hard_link) {
      // After the rename and the link, one file has two names: the hidden one and the one kwset is
      // about to write.
      fs::rename(planted, hidden / c.name);
      fs::create_hard_link(hidden / c.name, planted);
    } else {
      fs::remove(planted);
      // remove() does not mind a missing KWEXTED.CFG, while create_symlink() would fail if the
      // name were still taken.
      fs::create_symlink(hidden / "made", planted);
      // lchown changes the link itself; chown would follow it to a file that does not exist.
      ASSERT_EQ(lchown(planted.c_str(), c.link_owner, c.link_owner), 0);
    }
    ASSERT_EQ(chown(shared.c_str(), Nobody(), Nobody()), 0);
    // These settings touch KW.EXE, KW.HLP and KWEXTED.CFG, so whichever name is planted, the other
    // two would show a write made too early. mine.conf lies outside the case's folder and stays
    // out of the snapshot.
    WriteFile((root_ / "mine.conf").string(), kEveryFile);
    // Last step of the setup: anything written after it would get a fresh time and blur what the
    // snapshot shows.
    DateBack(root_ / folder);
    const auto before = Traces(root_ / folder);

    const Outcome run = Kwset({SettingsPath(), exe});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kwset: " + planted.string() + c.refusal + "\n");
    // The times are compared along with the bytes, so a file written and then restored would also
    // fail here.
    EXPECT_TRUE(Traces(root_ / folder) == before) << "a file or a folder was written";
    EXPECT_FALSE(fs::exists(hidden / "made"));
  }
}

// A link planted after kwset's checks, while another program's save holds
// KW.EXE, is found by the save itself: everything written is put back, and
// the refusal is told as it is before the save.
TEST_F(KwsetTest, ALinkPlantedWhileKwsetWaitsForTheLockIsRefusedAndEverythingPutBack) {
  const std::string exe = Install("r");
  const std::string editor = installer::EditorConfigName(exe);
  const std::string missing = (root_ / "elsewhere").string();
  WriteFile((root_ / "mine.conf").string(), kEveryFile);
  // Read before the link exists, so the snapshot has no KWEXTED.CFG; the sample is installed
  // without one.
  const auto before = Files(exe);
  DateBack(root_ / "r");
  // Files() compares bytes only. The time tells a KW.EXE that was written and put back from one
  // that was never touched, and this test wants the former.
  const auto dated = ModifiedAt(exe);
  // KW.EXE's handles once kwset waits: the lock's here, kwset's own and its lock's.
  SaveMeanwhile other(exe, 3, [&] { fs::create_symlink(missing, editor); });
  ASSERT_TRUE(other.locked());
  const Outcome run = Kwset({SettingsPath(), exe});
  // Makes sure the link was planted during the wait; without that the checks below would say
  // nothing about this case.
  ASSERT_TRUE(other.ran()) << run.err;
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "kwset: " + editor + " is a link to a missing file; nothing written\n");
  auto now = Files(exe);
  // The planted link is still in the folder and is listed by name, but it was not in the snapshot,
  // so it is taken out before the comparison.
  now.erase("KWEXTED.CFG");
  EXPECT_TRUE(now == before) << "a file was left changed";
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_FALSE(fs::exists(exe + "-journal"));
  EXPECT_NE(ModifiedAt(exe), dated) << "the save never began: KW.EXE was not written and put back";
}

// Another program writes one of the files while kwset, its check done,
// waits for the lock: kwset writes nothing, names that file, and what the
// other program wrote stays.
TEST_F(KwsetTest, AFileChangedByAnotherProgramWhileKwsetWaitsIsNotWritten) {
  const std::string theirs = Install("theirs");
  // Changes all three files of this second installation, so that each can supply foreign bytes for
  // the file under test.
  ASSERT_EQ(Apply(kOptions + " Right margin  65\n" + kKeys + " Character left  <F3>\n" + kEditor +
                      " Options  -x\n",
                  theirs)
                .status,
            0);
  for (const char* name : {"KW.HLP", "KW.EXE", "KWEXTED.CFG"}) {
    SCOPED_TRACE(name);
    const std::string exe = Install(std::string("mine-") + name);
    // Creates KWEXTED.CFG, so the file is there to be changed in its round and has to stay as it
    // was in the others.
    ASSERT_EQ(Apply(kEditor + " Address first  N\n", exe).status, 0);
    const fs::path changed = fs::path(exe).parent_path() / name;
    const std::string their_bytes = ReadFile((fs::path(theirs).parent_path() / name).string());
    auto expected = Files(exe);
    // If the two versions were equal, the other program's write would change nothing and kwset
    // would have nothing to notice.
    ASSERT_NE(expected[name], their_bytes);
    // The expected end state is this installation with one file replaced by the other program, and
    // none of kEveryFile's settings applied.
    expected[name] = their_bytes;
    WriteFile(SettingsPath(), kEveryFile);
    // Written in place, as `cp` writes: the same file with other bytes.
    SaveMeanwhile other(exe, 3, [&] { WriteFile(changed.string(), their_bytes); });
    ASSERT_TRUE(other.locked());
    const Outcome run = Kwset({SettingsPath(), exe});
    ASSERT_TRUE(other.ran()) << run.err;
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kwset: " + changed.string() +
                           " was changed by another program while the installation program ran; "
                           "nothing written\n");
    EXPECT_TRUE(Files(exe) == expected) << "a file was written";
  }
}

#endif

TEST_F(KwsetRefusalTest, AKeyTableThatOutgrowsItsAreaIsRefused) {
  // An area with room for the sample's keys and not one more.
  std::size_t needed = 4;
  // An entry takes its key bytes plus 2, on top of 4 bytes for the list: a one-byte key adds 3.
  for (const sample::KeyEntry& key : sample::DefaultKeyList()) needed += key.keys.size() + 2;
  sample::ReaderOptions reader;
  reader.keyboard_len = static_cast<std::uint16_t>(needed);
  const std::string exe = Install("r", reader);
  const std::map<std::string, std::string> before = Files(exe);
  const BadSettings bad = {
      "",
      kKeys + " Scroll up  <CtrlW>  <F3>\n",
      {{1, "Too many keys: the list needs " + std::to_string(needed + 4) + " of the area's " +
               std::to_string(needed) + " bytes; nothing written"}}};
  const Outcome run = Apply(bad.settings, exe);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, Told(SettingsPath(), bad));
  std::map<std::string, std::string> now = Files(exe);
  now.erase("mine.conf");
  EXPECT_TRUE(now == before);
  // A change that keeps the size fits.
  const Outcome same_size = Apply(kKeys + " Scroll up  <Esc>\n", exe);
  EXPECT_EQ(same_size.status, 0) << same_size.err;
}

TEST_F(KwsetRefusalTest, AnUnreadableEditorSetupIsRefusedOnlyWhenGiven) {
  const std::string exe = Install("r");
  // Five bytes, well under the 269 that the message asks for.
  WriteFile(installer::EditorConfigName(exe), "short");
  const BadSettings bad = {
      "",
      kOptions + " Right margin  72\n" + kEditor + " Address first  Y\n",
      {{3, installer::EditorConfigName(exe) + " cannot be read or is shorter than 269 bytes"}}};
  const Outcome run = Apply(bad.settings, exe);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, Told(SettingsPath(), bad));
  EXPECT_EQ(ReadFile(installer::EditorConfigName(exe)), "short");
  const Outcome options_only = Apply(kOptions + " Right margin  72\n", exe);
  EXPECT_EQ(options_only.status, 0) << options_only.err;
  EXPECT_EQ(ReadFile(installer::EditorConfigName(exe)), "short");
}

TEST_F(KwsetTest, AFolderGivenForAFileIsNamedAsOne) {
  const std::string exe = Install("r");
  const std::string folder = Folder("old");
  const std::string settings = SettingsPath();
  WriteFile(settings, kOptions + " Right margin  72\n");
  const auto before = Files(exe);
  // `args` holds views of `folder`, `exe` and `settings`, so those strings are named locals that
  // outlive the loop.
  struct Case {
    std::vector<std::string_view> args;
    std::string err;
  };
  // The folder is tried in both positions, and once in a dry run, which must refuse it in the same
  // words.
  const Case cases[] = {
      {{folder, exe}, "kwset: " + folder + " is a directory\n"},
      {{settings, folder}, "kwset: " + folder + " is a directory\n"},
      {{"--dry-run", settings, folder}, "kwset: " + folder + " is a directory\n"},
  };
  for (const Case& c : cases) {
    const Outcome run = Kwset(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
    EXPECT_TRUE(Files(exe) == before);
  }
}

}  // namespace
}  // namespace kwset
