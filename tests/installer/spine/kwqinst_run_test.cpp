/*
 * Drives the installation program from start to exit with scripted keys, then checks what the user
 * saw and what was left on disk. The installation is made first and the keys are queued before the
 * run starts; an action that must fall between two keys is queued among them. Wait n shows the
 * screen that key n answers, both counted from 0, so a key the program ignores still shifts the
 * later numbers. Tests that loop over cases build a backend for each round, since screens and keys
 * pile up in the one they are given. The areas inside KW.EXE are found through the sample's layout
 * and compared byte for byte with the configuration file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/dos/journal.h"
#include "reader/find_area.h"
#include "reader/record_bytes.h"
#include "tests/installer/spine/kwqinst_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/save_meanwhile.h"

namespace {

using pc::keys::kDown;
using pc::keys::kEnter;
using pc::keys::kEsc;
using pc::keys::kUp;

TEST_F(KwqinstRun, ShowsTitleHelpLineMenuAndStatusText) {
  MakeInstallation();
  keys().Type("q");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(keys().plain_output(), "Locating KW.EXE...\r\nInitializing ...\r\n");
  const pc::Screen& s = waits().at(0);
  // The title has 35 characters, which leaves 45 of the 80 columns blank: 22 on the left and the
  // odd one among the 23 on the right.
  EXPECT_EQ(headless::Row(s, 1),
            std::string(22, ' ') + "Quillpost Installation Program 1.04" + std::string(23, ' '));
  EXPECT_EQ(headless::TrimmedRow(s, 2), std::string(24, ' ') + "Press <F1> at any time for help");
  EXPECT_EQ(headless::Rows(s, 9, 17, 31, 17),
            "╒═══════════════╕\n"
            "│ Load          │\n"
            "│ Store         │\n"
            "│ Colors        │\n"
            "│ Editor        │\n"
            "│ Keyboard      │\n"
            "│ Options       │\n"
            "│ Quit          │\n"
            "╘═══════════════╛");
  EXPECT_EQ(StatusAt(0), "Read configuration from KWMAIN.CFG");
  EXPECT_EQ(headless::Attributes(s, 25, 1, 2), "30 30");
  EXPECT_EQ(headless::Row(s, 5, 1, 3), "▒▒▒");  // the light-shade background
  EXPECT_EQ(s.At(5, 1).attr, 0x07);
}

// BIOS modes 0 and 1 are the 40-column text modes and become their 80-column partners 2 and 3.
// Modes 3 and 7 already have 80 columns and must stay. The status line is 0x70 in mode 2 as well
// as in monochrome mode 7, because mode 2 is the grey variant of mode 3.
TEST_F(KwqinstRun, FortyColumnModesSwitchToEightyAndMonochromeUsesItsColours) {
  MakeInstallation();
  struct Case {
    int mode_before;
    int mode_after;
    std::uint8_t status;
  } cases[] = {{0, 2, 0x70}, {1, 3, 0x30}, {3, 3, 0x30}, {7, 7, 0x70}};
  for (const Case& c : cases) {
    headless::HeadlessBackend backend(25, c.mode_before);
    backend.Type("q");
    EXPECT_EQ(installer::RunKwqinst(backend, TestEnvironment()), 0);
    const pc::Screen& s = backend.last_wait();
    EXPECT_EQ(s.video_mode(), c.mode_after) << c.mode_before;
    EXPECT_EQ(s.At(25, 1).attr, c.status) << c.mode_before;
  }
}

TEST_F(KwqinstRun, ArrowsMoveTheHighlightAndTheStatusLineFollows) {
  MakeInstallation();
  // Waits 0 to 5 show Load, Store, Colors, Store, Load and Quit: the third Up is pressed on the
  // first item. The capital Q ends the run, where other tests use the small one.
  keys().Key(kDown).Key(kDown).Key(kUp).Key(kUp).Key(kUp).Type("Q");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(StatusAt(1), "Save configuration to KWMAIN.CFG");
  EXPECT_EQ(StatusAt(2), "Choose your favorite colors");
  EXPECT_EQ(StatusAt(4), "Read configuration from KWMAIN.CFG");
  EXPECT_EQ(StatusAt(5), "Save changes and quit");  // Up from the first item wraps
}

TEST_F(KwqinstRun, QuitWithoutChangesLeavesAtOnceAndTouchesNothing) {
  MakeInstallation();
  const std::string before = File("KW.EXE");
  const time_t stamp = MTime("KW.EXE");
  keys().Type("Q");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(waits().size(), 1u);  // no question was asked
  EXPECT_EQ(File("KW.EXE"), before);
  // The time stamp is checked besides the bytes, since rewriting KW.EXE with the same contents
  // would pass the comparison above.
  EXPECT_EQ(MTime("KW.EXE"), stamp);
}

TEST_F(KwqinstRun, EscInTheMenuKeepsTheProgramRunning) {
  MakeInstallation();
  // Three keys give three waits: after each Esc the program has to come back for another key
  // instead of ending.
  keys().Key(kEsc).Key(kEsc).Type("q");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(waits().size(), 3u);
}

// The loaded configuration differs from the reader in one margin byte and one colour byte, so a
// stray write anywhere in KW.EXE shows up in the count of differing bytes.
TEST_F(KwqinstRun, LoadThenQuitWritesExactlyBothAreasAndStampsToday) {
  sample::InstallationOptions options;
  installer::MainAreaRecord changed = sample::SampleMainRecord(true);
  installer::SetU16(changed, installer::kRightMargin, 72);
  // The sample's own file is left out because the test writes one itself, under a lower-case name.
  // The program has to find it in that spelling, though its prompts say KWMAIN.CFG.
  options.with_config_file = false;
  MakeInstallation(options);
  std::string cfg(reinterpret_cast<const char*>(changed.data()), changed.size());
  installer::ColourSet colours = installer::DefaultColourSet();
  // One entry is changed and the others keep their defaults, which the sample's screen record must
  // hold too for the count of two below to come out.
  colours[23] = 0x4E;
  cfg.append(reinterpret_cast<const char*>(colours.data()), colours.size());
  ScratchDir::Write("kwmain.cfg", cfg);
  const std::string before = File("KW.EXE");

  // L is wait 0, its question wait 1, Q is wait 2 and the save question wait 3. Enter accepts the
  // first question and a letter the second.
  keys().Type("L").Key(kEnter).Type("Q").Type("y");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(StatusAt(1), "Read KWMAIN.CFG? [Y]");
  EXPECT_EQ(StatusAt(3), "Save changes to KW.EXE? [Y]");

  const std::string after = File("KW.EXE");
  ASSERT_EQ(after.size(), before.size());
  // The default layout applies here because the options above change nothing about the reader
  // itself.
  sample::ReaderLayout layout = sample::LayoutOf({});
  std::size_t differing = 0;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i] == before[i]) continue;
    ++differing;
    bool in_main = i >= static_cast<std::size_t>(layout.main_record) &&
                   i < static_cast<std::size_t>(layout.main_record) + 831;
    bool in_screen = i >= static_cast<std::size_t>(layout.screen_record) &&
                     i < static_cast<std::size_t>(layout.screen_record) + 46;
    EXPECT_TRUE(in_main || in_screen) << "byte " << i << " changed";
  }
  EXPECT_EQ(differing, 2u);  // the right margin's low byte and one colour
  // The file is the two records back to back: bytes 0 to 830 are the main one and the last 46 the
  // colours, 877 together.
  EXPECT_EQ(after.substr(static_cast<std::size_t>(layout.main_record), 831), cfg.substr(0, 831));
  EXPECT_EQ(after.substr(static_cast<std::size_t>(layout.screen_record), 46), cfg.substr(831));
  std::tm day{};
  time_t mtime = MTime("KW.EXE");
  localtime_r(&mtime, &day);
  std::tm today{};
  time_t now = kNow;
  localtime_r(&now, &today);
  // "Today" is the day of the fixed clock handed to the program, not the host's. Both times go
  // through local time and only day and year are compared, so the hour of the stamp is left open.
  EXPECT_EQ(day.tm_yday, today.tm_yday);
  EXPECT_EQ(day.tm_year, today.tm_year);
}

TEST_F(KwqinstRun, DeclinedQuitChangesNothing) {
  MakeInstallation();
  const std::string before = File("KW.EXE");
  const time_t stamp = MTime("KW.EXE");
  // The "n" is the last key: declining the save ends the program with the changes dropped, it does
  // not lead back to the menu.
  keys().Type("L").Type("y").Type("Q").Type("n");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(StatusAt(3), "Save changes to KW.EXE? [Y]");  // asked after any load
  EXPECT_EQ(File("KW.EXE"), before);
  EXPECT_EQ(MTime("KW.EXE"), stamp);
}

TEST_F(KwqinstRun, AReadOnlyConfigFileLoads) {
  MakeInstallation();
  const std::string cfg = WriteConfigWithRightMargin72();
  // Loading may ask for read access only; an open for writing would be refused to an ordinary user
  // under this mode.
  ASSERT_EQ(chmod("KWMAIN.CFG", 0444), 0);
  keys().Type("L").Key(kEnter).Type("Q").Type("Y");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(StatusAt(3), "Save changes to KW.EXE? [Y]");
  sample::ReaderLayout layout = sample::LayoutOf({});
  EXPECT_EQ(File("KW.EXE").substr(static_cast<std::size_t>(layout.main_record), 831),
            cfg.substr(0, 831));
}

// A save into KW.EXE that cannot be made keeps the program and the changes:
// the user may answer again, or store them in KWMAIN.CFG first.
TEST_F(KwqinstRun, AQuitThatCannotWriteGoesBackToTheMenuWithTheChangesPending) {
  MakeInstallation();
  const std::string before = File("KW.EXE");
  const time_t stamp = MTime("KW.EXE");
  // Held out here so that one scripted action can set the limit and a later one lift it. It must
  // be in force while the Enter at wait 3 starts the save, and gone before the next attempt.
  std::unique_ptr<FileSizeLimit> full;
  keys().Type("L").Key(kEnter).Then([&] { full = std::make_unique<FileSizeLimit>(1); });
  keys().Type("Q").Key(kEnter).Then([&] { full.reset(); });
  keys().Key(kEnter).Type("Q").Type("N");
  EXPECT_EQ(Run(), 0);
  // Wait 4 is the notice, 5 the menu again and 6 the question asked anew. That it is asked at all
  // shows that the failed save left the changes pending.
  EXPECT_EQ(StatusAt(4), "Error writing to EXE file. Press any key...");
  EXPECT_EQ(StatusAt(6), "Save changes to KW.EXE? [Y]");
  EXPECT_EQ(File("KW.EXE"), before);
  EXPECT_EQ(MTime("KW.EXE"), stamp);
}

TEST_F(KwqinstRun, AReaderReplacedWhileTheProgramRunsIsNotWritten) {
  MakeInstallation();
  const std::string before = File("KW.EXE");
  keys().Type("L").Key(kEnter).Then([&] {
    // The rename takes the file the program has open along to KW.OLD, and a different file gets
    // the name. Both are checked at the end, since a write could go wrong through the handle or
    // through the name.
    std::filesystem::rename("KW.EXE", "KW.OLD");
    ScratchDir::Write("KW.EXE", "the new edition");
  });
  // Stored in KWMAIN.CFG instead, then Quit asks again and is declined.
  keys().Type("Q").Key(kEnter).Key(kEnter).Type("S").Key(kEnter).Type("Q").Type("N");
  EXPECT_EQ(Run(), 0);
  // The notice is too long for one row of 80 columns and runs over rows 24 and 25, so the two are
  // joined before comparing.
  EXPECT_EQ(Trim(headless::Row(waits().at(4), 24)) + " " + StatusAt(4),
            "KW.EXE was replaced while the installation program ran; nothing written. Press "
            "any key...");
  // Storing in KWMAIN.CFG at waits 5 and 6 does not count as saving to KW.EXE, so Quit still asks.
  EXPECT_EQ(StatusAt(8), "Save changes to KW.EXE? [Y]");
  EXPECT_EQ(File("KW.EXE"), "the new edition");
  EXPECT_EQ(File("KW.OLD"), before);
  EXPECT_EQ(File("KWMAIN.CFG").size(), 877u);
}

// Replaced while Quit waits for another program's save to end: once it has
// the lock it finds that KW.EXE is no longer the file it opened.
TEST_F(KwqinstRun, AReaderReplacedWhileQuitWaitsForTheLockIsNotWritten) {
  MakeInstallation();
  // Done before the run so that the load brings a real difference and Quit has something to write
  // once it gets the lock.
  WriteConfigWithRightMargin72();
  const std::string before = File("KW.EXE");
  // KW.EXE's handles once Quit waits: kwqinst's own, the lock's here and Quit's lock's.
  SaveMeanwhile other("KW.EXE", 3, [] {
    std::filesystem::rename("KW.EXE", "KW.OLD");
    ScratchDir::Write("KW.EXE", "the new edition");
  });
  // Without the lock held here Quit would not wait, and the replacement would not fall into the
  // gap this test is about.
  ASSERT_TRUE(other.locked());
  keys().Type("L").Key(kEnter).Type("Q").Key(kEnter).Key(kEnter).Type("Q").Type("N");
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(other.ran());
  EXPECT_EQ(File("KW.EXE"), "the new edition");
  // Compared inside EXPECT_TRUE so that a failure prints the message and not two whole program
  // files.
  EXPECT_TRUE(File("KW.OLD") == before) << "the file moved away was written";
  EXPECT_FALSE(std::filesystem::exists("KW.EXE-journal"));
  // Stops the test here if the notice never came, as at(4) would otherwise throw.
  ASSERT_GT(waits().size(), 4u);
  EXPECT_EQ(Trim(headless::Row(waits().at(4), 24)) + " " + StatusAt(4),
            "KW.EXE was replaced while the installation program ran; nothing written. Press "
            "any key...");
}

// A FIFO in KWMAIN.CFG's place would hold Load until someone wrote to it,
// with no key getting out.
TEST_F(KwqinstRun, AConfigFileThatIsNoRegularFileIsRefusedAndTheMenuComesBack) {
  MakeInstallation();
  std::filesystem::remove("KWMAIN.CFG");
  ASSERT_EQ(mkfifo("KWMAIN.CFG", 0600), 0);
  const std::string before = File("KW.EXE");
  // Waits 2 and 5 are the refusals of Load and of Store, each dismissed with Enter. The closing Q
  // gets no question, because a refused load leaves nothing to save.
  keys().Type("L").Key(kEnter).Key(kEnter).Type("S").Key(kEnter).Key(kEnter).Type("Q");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(StatusAt(2), "KWMAIN.CFG is not a regular file. Press any key...");
  EXPECT_EQ(StatusAt(5), "KWMAIN.CFG is not a regular file. Press any key...");
  EXPECT_EQ(File("KW.EXE"), before);
}

// Root in a folder another user owns: a KWMAIN.CFG that user made a link to
// root's own file is neither read nor replaced.
TEST_F(KwqinstRun, AConfigFileLinkPlantedByAnotherUserIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "planted links matter to root: run the tests as root";
  MakeInstallation();
  const std::string secret = std::filesystem::absolute("private/secret").string();
  // The file is 877 bytes long, the size of a valid configuration. Were the link followed, Load
  // would accept the contents, so a refusal cannot be owed to the size.
  ScratchDir::Write(secret, std::string(877, 's'));
  chmod("private", 0700);
  std::filesystem::remove("KWMAIN.CFG");
  std::filesystem::create_symlink(secret, "KWMAIN.CFG");
  // lchown changes the owner of the link itself; chown would go through it and give away the file
  // it points to.
  ASSERT_EQ(lchown("KWMAIN.CFG", 65534, 65534), 0);
  ASSERT_EQ(chown(".", 65534, 65534), 0);
  keys().Type("L").Key(kEnter).Key(kEnter).Type("S").Key(kEnter).Key(kEnter).Type("Q");
  EXPECT_EQ(Run(), 0);
  const std::string refused = "KWMAIN.CFG is a link owned by another user; not followed";
  EXPECT_EQ(StatusAt(2), refused + ". Press any key...");
  EXPECT_EQ(StatusAt(5), refused + ". Press any key...");
  EXPECT_EQ(File(secret), std::string(877, 's'));
  // A store that put a new file in the link's place would leave the private file intact but still
  // fail here.
  EXPECT_TRUE(std::filesystem::is_symlink("KWMAIN.CFG"));
}

// The last 46 bytes of a known file are the colours and what comes before them is the main record:
// 849 - 46 = 803, 875 - 46 = 829, 877 - 46 = 831. A shorter, older record replaces only the front
// of the reader's. With 849 bytes, bytes 803 to 830 keep the values they had. 850 fits no version,
// and neither does an empty file.
TEST_F(KwqinstRun, ConfigFileVersionsAreToldBySize) {
  struct Case {
    std::size_t size;
    std::size_t replaced;  // bytes of the main record that the load replaces
    bool known;
  } cases[] = {
      {849, 803, true}, {875, 829, true}, {877, 831, true}, {850, 0, false}, {0, 0, false}};
  for (const Case& c : cases) {
    ScratchDir inner;
    sample::InstallationOptions options;
    options.with_config_file = false;
    ASSERT_EQ(sample::WriteSampleInstallation(inner.path(), options), "");
    std::string cfg(c.size, '\x5A');
    ScratchDir::Write("KWMAIN.CFG", cfg);
    headless::HeadlessBackend backend;
    backend.Type("L").Key(kEnter);
    if (c.known) {
      backend.Type("Q").Type("Y");
    } else {
      backend.Key(kEsc).Type("Q");  // the notice waits for a key; nothing to save
    }
    installer::KwqinstEnvironment env = TestEnvironment();
    EXPECT_EQ(installer::RunKwqinst(backend, env), 0);
    const std::string exe = ScratchDir::Read("KW.EXE");
    sample::ReaderLayout layout = sample::LayoutOf({});
    std::string main = exe.substr(static_cast<std::size_t>(layout.main_record), 831);
    installer::MainAreaRecord original = sample::SampleMainRecord(true);
    std::string expected(reinterpret_cast<const char*>(original.data()), 831);
    if (c.known) {
      // Starts from the sample's record and overlays just the loaded part, so the comparison also
      // proves that the tail was kept.
      expected.replace(0, c.replaced, std::string(c.replaced, '\x5A'));
      EXPECT_EQ(main, expected) << c.size;
      EXPECT_EQ(exe.substr(static_cast<std::size_t>(layout.screen_record), 46),
                std::string(46, '\x5A'));
    } else {
      EXPECT_EQ(main, expected) << c.size;
      // Wait 2 is the notice, right after the Enter that agreed to the load.
      const auto& w = backend.screens_at_waits();
      std::string notice = Trim(headless::Row(w.at(2), 25));
      EXPECT_EQ(notice, "KWMAIN.CFG does not match known versions.. Press any key...");
    }
  }
}

TEST_F(KwqinstRun, StoreWritesAn877ByteFileAndEnablesLoadInTheNextPass) {
  sample::InstallationOptions options;
  options.with_config_file = false;
  MakeInstallation(options);
  // Load is disabled: the first item highlighted is Store; "L" does nothing.
  keys().Type("L").Type("S").Key(kEnter).Key(kUp).Type("Q");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(StatusAt(0), "Save configuration to KWMAIN.CFG");
  EXPECT_EQ(StatusAt(2), "Save changes to KWMAIN.CFG? [Y]");
  EXPECT_EQ(StatusAt(3), "Save configuration to KWMAIN.CFG");
  EXPECT_EQ(StatusAt(4), "Read configuration from KWMAIN.CFG");  // Up reaches Load now
  // The run has ended without a question at Quit: storing the configuration makes no change to
  // KW.EXE that would need saving.
  const std::string cfg = File("KWMAIN.CFG");
  ASSERT_EQ(cfg.size(), 877u);
  sample::ReaderLayout layout = sample::LayoutOf({});
  const std::string exe = File("KW.EXE");
  EXPECT_EQ(cfg.substr(0, 831), exe.substr(static_cast<std::size_t>(layout.main_record), 831));
  EXPECT_EQ(cfg.substr(831), exe.substr(static_cast<std::size_t>(layout.screen_record), 46));
}

TEST_F(KwqinstRun, AnUnconfiguredReaderGatesStoreOptionsAndEditor) {
  sample::InstallationOptions options;
  options.reader.configured = false;
  options.with_config_file = false;
  MakeInstallation(options);
  // Store and Options can be reached neither by arrows nor by hot keys.
  keys().Key(kDown).Key(kDown).Key(kDown).Type("s").Type("o").Type("e").Key(kEsc).Type("q");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(StatusAt(0), "Choose your favorite colors");
  EXPECT_EQ(StatusAt(1), "Set up external editor");
  EXPECT_EQ(StatusAt(2), "Customize key assignments");
  EXPECT_EQ(StatusAt(3), "Save changes and quit");
  EXPECT_EQ(StatusAt(5), "Save changes and quit");  // "s" and "o" changed nothing
  EXPECT_EQ(StatusAt(6), "Configure KW before using KWQINST. Press any key...");
  EXPECT_EQ(keys().beeps(), 1);
  const pc::Screen& s = waits().at(0);
  // The menu's frame starts at row 9, column 31, so Load is on row 10, Store on 11 and Options on
  // 15. Column 33 holds the first letter of an item.
  EXPECT_EQ(s.At(11, 33).attr, 0x17);  // Store shown disabled
  EXPECT_EQ(s.At(15, 33).attr, 0x17);  // Options too
}

TEST_F(KwqinstRun, OptionsWithoutSupportPathShowsTheNotice) {
  sample::InstallationOptions options;
  installer::MainAreaRecord rec = sample::SampleMainRecord(true);
  // The record is a configured one in all but this string. The menu therefore lets Options be
  // chosen, and the missing path is noticed only then; afterwards the highlight is still on
  // Options.
  installer::SetString(rec, installer::kSupportPath, 64, "");
  options.reader.main_record = rec;
  MakeInstallation(options);
  keys().Type("O").Key(kEnter).Type("Q");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(StatusAt(1), "Configure KW before using KWQINST. Press any key...");
  EXPECT_EQ(StatusAt(2), "Edit configuration options");
}

// Enter means yes and Esc means no. Other keys are passed over while the question stays up: in "X0
// y" the X, the 0 and the blank do nothing and the y decides.
TEST_F(KwqinstRun, ConfirmTakesLettersInEitherCaseAndEnterAsTheDefault) {
  struct Case {
    const char* keys;
    bool written;
  } cases[] = {{"y", true},  {"Y", true},     {"\r", true},   {"n", false},
               {"N", false}, {"\x1B", false}, {"X0 y", true}, {"xn", false}};
  for (const Case& c : cases) {
    ScratchDir inner;
    ASSERT_EQ(sample::WriteSampleInstallation(inner.path(), {}), "");
    const std::string before = ScratchDir::Read("KW.EXE");
    installer::MainAreaRecord rec = sample::SampleMainRecord(true);
    installer::SetU16(rec, installer::kRightMargin, 99);
    std::string cfg(reinterpret_cast<const char*>(rec.data()), rec.size());
    // The margin and the colours both differ from the sample, so an accepted save is bound to
    // change KW.EXE and the plain comparison below can tell the two outcomes apart.
    cfg += std::string(46, '\x07');
    ScratchDir::Write("KWMAIN.CFG", cfg);
    headless::HeadlessBackend backend;
    // The small y answers the question about loading; the keys of the case go to the one about
    // saving.
    backend.Type("LyQ").Type(c.keys);
    installer::KwqinstEnvironment env = TestEnvironment();
    EXPECT_EQ(installer::RunKwqinst(backend, env), 0) << c.keys;
    EXPECT_EQ(ScratchDir::Read("KW.EXE") != before, c.written) << c.keys;
  }
}

// KW.EXE written in place by another program (kwset, or `cp` over it) while
// kwqinst runs: Quit finds its areas changed and writes nothing.
TEST_F(KwqinstRun, AReaderChangedInPlaceWhileTheProgramRunsIsNotWritten) {
  MakeInstallation();
  const sample::ReaderLayout layout = sample::LayoutOf({});
  std::string changed = File("KW.EXE");
  // Flipping bits always gives a different value, whatever the byte was. It lies in the screen
  // record, within the areas Quit compares, and the file's size stays the same.
  changed[static_cast<std::size_t>(layout.screen_record) + 3] ^= 0x11;
  keys().Type("L").Key(kEnter).Then([&] {
    // Opening for both input and output does not truncate, so KW.EXE is overwritten from its first
    // byte. A check for a replaced file finds nothing here; only the contents give the change
    // away.
    std::ofstream(  // the same file, rewritten: its inode stays
        "KW.EXE", std::ios::binary | std::ios::in | std::ios::out)
        << changed;
  });
  keys().Type("Q").Key(kEnter).Key(kEnter).Type("Q").Type("N");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Trim(headless::Row(waits().at(4), 24)) + " " + StatusAt(4),
            "KW.EXE was changed by another program while the installation program ran; "
            "nothing written. Press any key...");
  EXPECT_EQ(StatusAt(6), "Save changes to KW.EXE? [Y]");
  // The other program's byte must survive as well: neither the old areas nor the loaded ones may
  // be put over it.
  EXPECT_EQ(File("KW.EXE"), changed);
  EXPECT_FALSE(std::filesystem::exists("KW.EXE-journal"));
}

// A save that a crash cut off is undone before the areas are read, and the
// screen says so.
TEST_F(KwqinstRun, ASaveCutOffByACrashIsUndoneAtStart) {
  MakeInstallation();
  const sample::ReaderLayout layout = sample::LayoutOf({});
  const std::string before = File("KW.EXE");
  const auto main = static_cast<std::size_t>(layout.main_record);
  // The journal holds what the interrupted save was about to overwrite: the file's size and the
  // 831 old bytes of the main record with their position.
  ScratchDir::Write("KW.EXE-journal",
                    dos::FormatJournal({{dos::JournalEntry::Kind::kBytes, "KW.EXE", 0,
                                         static_cast<std::int64_t>(before.size()),
                                         layout.main_record, true, before.substr(main, 831)}}));
  std::string half_new = before;
  // Only 400 of the 831 bytes are new, as if the crash came in mid-write. The record is then
  // neither the old nor the new one, and only the journal can restore it.
  half_new.replace(main, 400, std::string(400, 'N'));
  ScratchDir::Write("KW.EXE", half_new);
  // Enter dismisses the note, which takes the first wait, before the menu gets its Q.
  keys().Key(kEnter).Type("Q");
  EXPECT_EQ(Run(), 0);
  const std::string note =
      "KW.EXE-journal: a save cut off by a crash is undone; KW.EXE is as before it";
  // The note stands between the two lines of progress: the undoing comes after KW.EXE is located
  // and before the program goes on to set itself up from it.
  EXPECT_EQ(keys().plain_output(), "Locating KW.EXE...\r\n" + note + "\r\nInitializing ...\r\n");
  EXPECT_EQ(Trim(headless::Row(waits().at(0), 24)) + " " + StatusAt(0),
            note + ". Press any key...");
  EXPECT_EQ(File("KW.EXE"), before);
  // The journal has to go once it is applied, or the next start would undo a save again.
  EXPECT_FALSE(std::filesystem::exists("KW.EXE-journal"));
}

}  // namespace
