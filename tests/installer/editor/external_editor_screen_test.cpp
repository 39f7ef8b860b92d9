#include "installer/editor/external_editor_screen.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/program_exit.h"
#include "reader/dependency_rules.h"
#include "reader/external_editor_record.h"
#include "reader/record_bytes.h"
#include "tests/installer/editor/editor_fixture.h"

namespace installer {
namespace {

namespace k = pc::keys;

std::string FileOf(const ExternalEditorRecord& rec) { return std::string(rec.begin(), rec.end()); }

// ---- The opening questions ----

TEST_F(EditorRun, MissingFileIsAnnouncedAndDecliningCreatesNothing) {
  keys().Key(k::kSpace).Type("N");
  Run();
  ASSERT_EQ(waits().size(), 2u);
  EXPECT_EQ(Bottom(waits()[0]), Centred("Did not locate KWEXTED.CFG. Press any key..."));
  EXPECT_EQ(Bottom(waits()[1]), Centred("Configure for external editor? [Y]"));
  EXPECT_FALSE(Exists(kFile));
}

TEST_F(EditorRun, ExistingFileIsOfferedForEditingAndDecliningLeavesIt) {
  ScratchDir::Write(kFile, PatternBytes(269));
  keys().Key(k::kEsc);  // Esc answers no
  Run();
  ASSERT_EQ(waits().size(), 1u);
  EXPECT_EQ(Bottom(waits()[0]), Centred("Edit configuration for external editor? [Y]"));
  EXPECT_EQ(ScratchDir::Read(kFile), PatternBytes(269));
}

TEST_F(EditorRun, ShortOrUnreadableFileIsAnErrorAndStaysAsItWas) {
  struct Case {
    std::string bytes;
    bool as_directory;
  };
  const Case cases[] = {{"", false}, {PatternBytes(268), false}, {"", true}};
  for (const Case& c : cases) {
    std::filesystem::remove_all(kFile);
    if (c.as_directory) {
      std::filesystem::create_directory(kFile);
    } else {
      ScratchDir::Write(kFile, c.bytes);
    }
    headless::HeadlessBackend backend;
    backend.Key(k::kEnter).Key(k::kSpace);  // the default yes, then the notice's key
    pc::Pc pc(backend);
    ExternalEditorSetup(pc, "KW.EXE", main_, {}, nullptr);
    EXPECT_EQ(backend.pending(), 0u);
    EXPECT_EQ(Bottom(backend.last_wait()), Centred("Error reading KWEXTED.CFG. Press any key..."))
        << c.bytes.size();
    if (!c.as_directory) {
      EXPECT_EQ(ScratchDir::Read(kFile), c.bytes);
    }
  }
}

TEST_F(EditorRun, TheFileBesideAReaderElsewhereIsTheOneUsed) {
  ScratchDir::Write("kw/KWEXTED.CFG", PatternBytes(269));
  keys().Type("Y").Key(k::kEsc).Type("Y");
  Run("kw/KW.EXE");
  EXPECT_EQ(ScratchDir::Read("kw/KWEXTED.CFG"), PatternBytes(269));
  EXPECT_FALSE(Exists(kFile));
  EXPECT_EQ(WaitsShowing("Save this information? [Y]").size(), 1u);
}

TEST_F(EditorRun, AReaderInADeepFolderGetsItsOwnFileWhole) {
  // The first 64 characters of the name name a file of the user's.
  const std::string folder(56, 'd');
  const std::string user_file = folder + "/KWEXTED";
  ScratchDir::Write(user_file, PatternBytes(600));
  ASSERT_EQ((folder + "/KWEXTED.CFG").substr(0, 64), user_file);
  keys().Key(k::kSpace).Type("Y").Key(k::kEsc).Type("Y");
  Run(folder + "/KW.EXE");
  EXPECT_EQ(ScratchDir::Read(user_file), PatternBytes(600));
  EXPECT_EQ(ScratchDir::Read(folder + "/KWEXTED.CFG").size(), 269u);
  EXPECT_FALSE(Exists("KW"));
}

// ---- The screen ----

// The window's rows 4 to 17, columns 14 to 76, for a fresh setup.
TEST_F(EditorRun, FreshScreenShowsEveryFieldInPlace) {
  main_[kAllowDiskShellSwap] = 1;
  main_[kSmartShellSwap] = 0;
  main_[kEmsForSwap] = 1;
  SetI32(main_, kMinRamBeforeSmartSwap, 65536 + 128);
  SetU16(main_, kMaxRamToFree, 600);
  StartFresh();
  keys().Key(k::kEsc).Type("N");
  Run();
  const std::vector<std::size_t> first =
      WaitsShowing("Does your editor accept 2 file names on the command line?");
  ASSERT_EQ(first.size(), 1u);
  const std::string blank40(40, ' ');
  auto text = [&](const std::string& s) { return s + std::string(40 - s.size(), ' '); };
  const std::string expected =
      "╒═══════════════════ External editor setup ═══════════════════╕\n"
      "│                                                             │\n"
      "│ Use 2 file names : Y                                        │\n"
      "│ Ed. spec : " +
      blank40 +
      "         │\n"
      "│ Refer    : " +
      text("C:\\WORK\\REFER.TXT") +
      "         │\n"
      "│ Message  : " +
      text("C:\\WORK\\MESSAGE.TXT") +
      "         │\n"
      "│ Options  : " +
      blank40 +
      "         │\n"
      "│ Address first    : N                                        │\n"
      "│ RAM to make free in shell swap  : 600                       │\n"
      "│ Min. RAM free before smart swap : 128                       │\n"
      "│ Swapping shell   : Y                                        │\n"
      "│ Smart swap shell : N                                        │\n"
      "│ Use EMS for swap : Y                                        │\n"
      "╘═════════════════════════════════════════════════════════════╛";
  EXPECT_EQ(headless::Rows(waits()[first[0]], 4, 17, 14, 63), expected);
  EXPECT_FALSE(Exists(kFile));
}

// Each field's question on the bottom row while it is current, and its help topic.
TEST_F(EditorRun, EachFieldAsksItsQuestionAndShowsItsHelp) {
  const std::vector<std::string> questions = {
      "Does your editor accept 2 file names on the command line?",
      "Enter the full file spec (including extension) for your editor",
      "File spec to use for referenced message when replying and using 2 file names",
      "File spec for the message that YOU write",
      "Command line options to add for your editor (if any)",
      "Complete address information before invoking editor?",
      "Enter amount (in K bytes) to make free in O/S shell for editor",
      "Enter amount (in K bytes) before smart shell swap",
      "Allow KW to swap RAM for O/S shell for editor?",
      "Swap only if RAM available is less than Min. RAM free?",
      "Try to use EMS for O/S shell for editor?",
  };
  StartFresh();
  for (std::size_t i = 0; i < questions.size(); ++i) keys().Key(k::F(1)).Key(k::kDown);
  keys().Key(k::kEsc).Type("N");
  Run();
  EXPECT_EQ(help_, (std::vector<int>{201, 202, 203, 204, 205, 206, 84, 83, 81, 82, 85}));
  // Waits 0 and 1 are the opening notice and question; then two per field.
  ASSERT_GE(waits().size(), 2 + 2 * questions.size());
  for (std::size_t i = 0; i < questions.size(); ++i) {
    EXPECT_EQ(Bottom(waits()[2 + 2 * i]), Centred(questions[i])) << i;
  }
}

// ---- Saving ----

TEST_F(EditorRun, TypedSpecIsSavedUpperCasedIn269Bytes) {
  StartFresh();
  GoTo(1);
  keys().Type("c:\\ed\\q.exe").Key(k::kDown).Key(k::kSpace);  // the key ends the "not found" notice
  keys().Key(k::kEsc).Key(k::kEnter);
  Run();
  // The notice's own full stop is followed by the one every notice adds.
  EXPECT_EQ(WaitsShowing("C:\\ED\\Q.EXE not found.. Press any key...").size(), 1u);
  ExternalEditorRecord want = FreshEditorRecord(main_);
  SetString(want, kEditorSpec, 64, "C:\\ED\\Q.EXE");
  EXPECT_EQ(ScratchDir::Read(kFile), FileOf(want));
}

TEST_F(EditorRun, LongFileIsWrittenBackAsItsFirst269Bytes) {
  ScratchDir::Write(kFile, PatternBytes(300));
  keys().Type("Y").Key(k::kEsc).Type("Y");
  Run();
  EXPECT_EQ(ScratchDir::Read(kFile), PatternBytes(269));
}

TEST_F(EditorRun, AnsweringNoToSaveLeavesTheFileAsItWas) {
  ScratchDir::Write(kFile, PatternBytes(269));
  keys().Type("Y");
  GoTo(4);
  keys().Type("/X").Key(k::kEsc).Type("n");
  Run();
  EXPECT_EQ(WaitsShowing("Save this information? [Y]").size(), 1u);
  EXPECT_EQ(ScratchDir::Read(kFile), PatternBytes(269));
}

TEST_F(EditorRun, AFailedWriteIsReportedAndKeepsTheOldFile) {
  ScratchDir::Write(kFile, PatternBytes(269));
  ASSERT_EQ(chmod(kFile, 0444), 0);
  keys().Type("Y");
  GoTo(4);
  keys().Type("/X").Key(k::kEsc).Type("Y").Key(k::kSpace);
  Run();
  EXPECT_EQ(Bottom(waits().back()), Centred("Error writing KWEXTED.CFG. Press any key..."));
  EXPECT_EQ(ScratchDir::Read(kFile), PatternBytes(269));
}

// ---- After a field is left ----

// The reader opens its editor under the name as typed, through its own drive
// letters: a relative name from the reader's folder, a drive's name under the
// folder that stands for the drive, each found in any case. A drive with no
// folder here counts as not found.
TEST_F(EditorRun, EditorSpecIsLookedUpWhereTheReaderFindsIt) {
  ScratchDir::Write("tools/edit.exe", "x");
  ScratchDir::Write("dos/ed/q.exe", "x");
  std::filesystem::create_directories(dir_.path() + "/dos/kw");
  drive_sources_.drives_variable = "C=" + dir_.path() + "/dos;E=" + dir_.path() + "/nowhere";
  struct Case {
    const char* typed;
    bool notice;
    const char* reader = "KW.EXE";
  };
  const Case cases[] = {{"", false},                       // nothing to look for
                        {"tools/edit.exe", false},         // found under its DOS name
                        {"TOOLS\\EDIT.EXE", false},        // with DOS's separator
                        {"TOOLS/EDIT.COM", true},          // the extension counts
                        {"tools", true},                   // a directory is no editor
                        {"/nonexistent/EDIT.EXE", true},   // the reader's folder is on no drive
                        {"C:\\ED\\Q.EXE", false},          // on drive C, named in other case
                        {"c:\\ed\\..\\ed\\q.exe", false},  // ".." folded
                        {"C:\\ED\\GONE.EXE", true},        // the folder is there, the file not
                        {"D:\\ED\\Q.EXE", true},           // D: has no folder here
                        {"E:\\ED\\Q.EXE", true},           // E:'s folder does not exist
                        {"C:\\ED", true},                  // a directory is no editor
                        // From a reader in C:\KW, ".." is C:\ and nothing above it.
                        {"..\\ED\\Q.EXE", false, "dos/kw/KW.EXE"},
                        {"..\\..\\ED\\Q.EXE", false, "dos/kw/KW.EXE"},
                        {"..\\ED\\GONE.EXE", true, "dos/kw/KW.EXE"}};
  for (const Case& c : cases) {
    const std::string file = (std::filesystem::path(c.reader).parent_path() / kFile).string();
    std::filesystem::remove(file);
    headless::HeadlessBackend backend;
    backend.Key(k::kSpace).Type("Y").Key(k::kDown).Type(c.typed).Key(k::kDown);
    if (c.notice) backend.Key(k::kSpace);
    backend.Key(k::kEsc).Type("Y");
    pc::Pc pc(backend);
    ExternalEditorSetup(pc, c.reader, main_, drive_sources_, nullptr);
    EXPECT_EQ(backend.pending(), 0u) << c.typed;
    std::string upper = c.typed;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    int notices = 0;
    for (const auto& s : backend.screens_at_waits()) {
      if (Bottom(s).find("not found.") != std::string::npos) {
        EXPECT_EQ(Bottom(s), Centred(upper + " not found.. Press any key...")) << c.typed;
        ++notices;
      }
    }
    EXPECT_EQ(notices, c.notice ? 1 : 0) << c.typed;
    // The value stays as typed either way.
    ExternalEditorRecord saved{};
    ASSERT_TRUE(ReadEditorRecord(file, saved)) << c.typed;
    EXPECT_EQ(GetString(saved, kEditorSpec, 64), upper);
  }
}

struct SwapCase {
  int field;                   // field left
  std::array<bool, 3> before;  // swap shell, smart swap, EMS swap
  std::array<bool, 3> after;
};

class SwapRules : public ::testing::TestWithParam<SwapCase> {};

TEST_P(SwapRules, KeepTheSwapFieldsConsistent) {
  const SwapCase& c = GetParam();
  ExternalEditorRecord rec = FreshEditorRecord(DefaultMainRecord());
  rec[kEditorSwapShell] = c.before[0];
  rec[kEditorSmartSwap] = c.before[1];
  rec[kEditorEmsSwap] = c.before[2];
  ExternalEditorRecord want = rec;
  want[kEditorSwapShell] = c.after[0];
  want[kEditorSmartSwap] = c.after[1];
  want[kEditorEmsSwap] = c.after[2];
  ApplySwapRules(rec, c.field);
  EXPECT_EQ(rec, want);
}

INSTANTIATE_TEST_SUITE_P(Fields, SwapRules,
                         ::testing::Values(SwapCase{8, {false, true, true}, {false, false, false}},
                                           SwapCase{8, {true, true, true}, {true, true, true}},
                                           SwapCase{9, {false, true, false}, {true, true, false}},
                                           SwapCase{9, {false, false, true}, {false, false, true}},
                                           SwapCase{10, {false, false, true}, {true, false, true}},
                                           SwapCase{10, {false, true, false}, {false, true, false}},
                                           // Other fields leave an inconsistent set alone.
                                           SwapCase{7, {false, true, true}, {false, true, true}},
                                           SwapCase{0, {false, true, true}, {false, true, true}}));

// Rows 14 to 16 hold "Swapping shell", "Smart swap shell", "Use EMS for swap".
TEST_F(EditorRun, SwapFieldsFollowEachOtherOnScreenAtOnce) {
  main_[kAllowDiskShellSwap] = 1;
  main_[kSmartShellSwap] = 1;
  main_[kEmsForSwap] = 1;
  StartFresh();
  GoTo(8);
  keys().Type("N").Key(k::kDown);  // wait A: on smart swap, both cleared
  keys().Type("Y").Key(k::kDown);  // wait B: on EMS, swapping back on
  keys().Key(k::kEsc).Type("Y");
  Run();
  auto fields = [](const pc::Screen& s) {
    return headless::Row(s, 14, 35, 1) + headless::Row(s, 15, 35, 1) + headless::Row(s, 16, 35, 1);
  };
  const auto on_smart = WaitsShowing("Swap only if RAM available is less than Min. RAM free?");
  const auto on_ems = WaitsShowing("Try to use EMS for O/S shell for editor?");
  // Smart swap is current twice: on arrival and after the Y.
  ASSERT_EQ(on_smart.size(), 2u);
  ASSERT_EQ(on_ems.size(), 1u);
  EXPECT_EQ(fields(waits()[on_smart[0]]), "NNN");
  EXPECT_EQ(fields(waits()[on_ems[0]]), "YYN");
  ExternalEditorRecord saved{};
  ASSERT_TRUE(ReadEditorRecord(kFile, saved));
  EXPECT_EQ(saved[kEditorSwapShell], 1);
  EXPECT_EQ(saved[kEditorSmartSwap], 1);
  EXPECT_EQ(saved[kEditorEmsSwap], 0);
}

TEST_F(EditorRun, NumbersAbove600AreRefused) {
  StartFresh();
  GoTo(6);
  keys().Type("601").Key(k::kDown).Key(k::kSpace);  // refused; the notice's key
  keys().Type("600").Key(k::kDown);
  keys().Type("0").Key(k::kEsc).Type("Y");
  Run();
  EXPECT_EQ(WaitsShowing("Value not in valid range. Press any key...").size(), 1u);
  ExternalEditorRecord saved{};
  ASSERT_TRUE(ReadEditorRecord(kFile, saved));
  EXPECT_EQ(GetU16(saved, kEditorRamToFree), 600);
  EXPECT_EQ(GetU16(saved, kEditorMinRamFree), 0);
}

// ---- The end of the screen ----

TEST_F(EditorRun, DoneKeysAllAskToSaveAndTheScreenComesOff) {
  const std::vector<std::vector<pc::Key>> done_keys = {
      {k::kEsc},
      {k::kCtrlEnter},
      {pc::keys::CtrlKey('K'), pc::keys::CtrlKey('D')},
      {pc::keys::CtrlKey('K'), pc::keys::CtrlKey('Q')}};
  for (const auto& done : done_keys) {
    headless::HeadlessBackend backend;
    pc::Pc pc(backend);
    const pc::Screen before = pc.screen;
    backend.Key(k::kSpace).Type("Y");
    for (pc::Key key : done) backend.Key(key);
    backend.Type("N");
    ExternalEditorSetup(pc, "KW.EXE", main_, {}, nullptr);
    EXPECT_EQ(backend.pending(), 0u);
    EXPECT_EQ(Bottom(backend.last_wait()), Centred("Save this information? [Y]"));
    EXPECT_EQ(headless::Rows(pc.screen, 4, 17), headless::Rows(before, 4, 17));
    EXPECT_FALSE(Exists(kFile));
  }
}

}  // namespace
}  // namespace installer
