#include "keyboard/keyboard_installer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "keyboard_fixture.h"
#include "platform/headless/screen_dump.h"
#include "platform/pc/bios_keys.h"
#include "reader/help_positions.h"
#include "reader/help_update.h"
#include "tests/support/scratch_dir.h"

namespace keyboard {
namespace {

namespace k = pc::keys;
using testing::Bytes;
using testing::Concat;
using testing::Entry;
using testing::ExitCodeOf;
using testing::Filler;
using testing::kBefore;
using testing::kHelpSize;
using testing::kListAt;
using testing::Rig;

// A reader executable whose area holds: 0 Ctrl+S, 52 Ctrl+K Ctrl+B (given
// second in the list, so the list is not in code order), 1 Ctrl+D.
class KeyboardInstallerTest : public ::testing::Test {
 protected:
  void SetUp() override { Make(2048); }
  void Make(std::uint16_t len) {
    exe_ = Concat(
        {Filler(kBefore),
         testing::KeyboardArea(len, {Entry({0x13}, 0), Entry({0x0B, 0x02}, 52), Entry({0x04}, 1)}),
         Filler(500)});
    testing::WriteBytes(ExePath(), exe_);
    testing::WriteBytes(HelpPath(), Bytes(kHelpSize, 'h'));
  }
  std::string ExePath() const { return dir_.File("KW.EXE"); }
  std::string HelpPath() const { return dir_.File("KW.HLP"); }
  void Keys(const std::vector<pc::Key>& keys) {
    for (const pc::Key& key : keys) rig_.backend.Key(key);
  }
  void Run() {
    StartKeyboardInstaller(rig_.layer, ExePath());
    EXPECT_EQ(rig_.backend.pending(), 0u);
  }
  const std::vector<pc::Screen>& Waits() const { return rig_.backend.screens_at_waits(); }
  // The list bytes of the executable as it is on disk now.
  Bytes ListOnDisk(std::ptrdiff_t n) const {
    Bytes file = testing::ReadBytes(ExePath());
    return Bytes(file.begin() + kListAt, file.begin() + kListAt + n);
  }
  Bytes HelpField(std::uint32_t offset) const {
    Bytes file = testing::ReadBytes(HelpPath());
    return Bytes(file.begin() + offset, file.begin() + offset + 20);
  }
  static Bytes AsBytes(const keyboard::HelpField& f) { return Bytes(f.begin(), f.end()); }

  ScratchDir dir_{ScratchDir::kStay};
  Rig rig_;
  Bytes exe_;
};

TEST_F(KeyboardInstallerTest, QuitWritesNothing) {
  Keys({k::kEnter, k::kEsc, k::CharKey('q')});
  Run();
  EXPECT_EQ(testing::ReadBytes(ExePath()), exe_);
  EXPECT_EQ(testing::ReadBytes(HelpPath()), Bytes(kHelpSize, 'h'));
  // The question on row 3 below the header.
  const pc::Screen& question = Waits().front();
  EXPECT_EQ(headless::Row(question, 1, 28, 26), "═ Installing: TESTKW.EXE ═");
  EXPECT_EQ(headless::TrimmedRow(question, 2), "");
  EXPECT_EQ(headless::TrimmedRow(question, 3),
            "Perform fast entry of fully reconfigured keyboard? (Y/N/<Enter> for N)");
  // The editor on a fresh screen, then the prompt on row 1.
  EXPECT_EQ(headless::Row(Waits().at(1), 1, 28, 26), "═ Installing: TESTKW.EXE ═");
  EXPECT_EQ(headless::TrimmedRow(Waits().at(1), 4),
            "Character left             P: <CtrlS>                S:");
  EXPECT_EQ(headless::TrimmedRow(Waits().at(2), 1),
            "W to update KW.EXE and KW.HLP files, Q to quit without writing:");
  EXPECT_EQ(headless::TrimmedRow(Waits().at(2), 2), "");
  EXPECT_EQ(Waits().at(2).At(1, 1).attr, kColourAttributes.normal);
}

TEST_F(KeyboardInstallerTest, WriteStoresTheTableInCodeOrderAndUpdatesTheHelp) {
  // A new secondary for "Character left": Ctrl+Q Ctrl+S.
  Keys({k::kEnter, k::kRight, k::kEnter, k::CtrlKey('Q'), k::CtrlKey('S'), k::kEnter, k::kEsc,
        k::CharKey('w')});
  Run();
  EXPECT_EQ(ListOnDisk(16),
            (Bytes{1, 0x13, 0, 2, 0x11, 0x13, 0, 1, 0x04, 1, 2, 0x0B, 0x02, 52, 0, 0}));
  EXPECT_EQ(ListOnDisk(2048), Concat({ListOnDisk(14), Bytes(2048 - 14, 0)}));
  EXPECT_EQ(HelpField(71388), AsBytes(KeyField({0x11, 0x13})));
  EXPECT_EQ(HelpField(71361), Bytes(20, 'h'));  // the primary was not changed
  EXPECT_EQ(HelpField(kFunctionKeyPageStart), AsBytes(FunctionKeyField("(None)")));
  Bytes rest = testing::ReadBytes(ExePath());
  EXPECT_EQ(Bytes(rest.begin(), rest.begin() + kListAt),
            Bytes(exe_.begin(), exe_.begin() + kListAt));
  EXPECT_EQ(rest.size(), exe_.size());
}

TEST_F(KeyboardInstallerTest, ConflictSendsTheUserBackWithTheCellsMarked) {
  // Ctrl+K for "Character right" is a prefix of Begin block's Ctrl+K Ctrl+B.
  Keys({k::kEnter, k::kDown, k::kEnter, k::CharKey('C'), k::CtrlKey('K'), k::kEnter, k::kEsc,
        k::CharKey('W'), k::CharKey(' '), k::kPgDn, k::kPgDn, k::kPgDn, k::kPgDn, k::kEsc,
        k::CharKey('Q')});
  Run();
  EXPECT_EQ(testing::ReadBytes(ExePath()), exe_);
  EXPECT_EQ(testing::ReadBytes(HelpPath()), Bytes(kHelpSize, 'h'));
  const pc::Screen& notice = Waits().at(8);
  EXPECT_EQ(headless::TrimmedRow(notice, 1),
            "Command conflicts found and marked. Press a key to correct...");
  EXPECT_EQ(notice.At(1, 1).attr, kColourAttributes.editing);
  EXPECT_EQ(notice.At(1, 80).attr, kColourAttributes.editing);
  // Back in the editor from position 1: both cells in the conflict attribute.
  const pc::Screen& again = Waits().at(9);
  EXPECT_EQ(headless::Row(again, 1, 28, 26), "═ Installing: TESTKW.EXE ═");
  EXPECT_EQ(again.cursor_row(), 4);
  EXPECT_EQ(again.cursor_col(), 31);
  EXPECT_EQ(again.At(5, 31).attr, kColourAttributes.conflict);
  EXPECT_EQ(again.At(5, 57).attr, kColourAttributes.normal);
  // Begin block is further down the list.
  const pc::Screen& paged = Waits().at(13);
  const int block_row = headless::FindRow(paged, "Begin block");
  ASSERT_GT(block_row, 0);
  EXPECT_EQ(paged.At(block_row, 31).attr, kColourAttributes.conflict);
}

TEST_F(KeyboardInstallerTest, AMarkedCellAcceptedUnalteredStillCollides) {
  // Ctrl+D for "Character left" collides with "Character right"; after the
  // notice the user captures the marked cell again and accepts it as it is.
  Keys({k::kEnter, k::kEnter, k::CharKey('C'), k::CtrlKey('D'), k::kEnter, k::kEsc, k::CharKey('W'),
        k::CharKey(' '), k::kEnter, k::kEnter, k::kEsc, k::CharKey('W'), k::CharKey(' '), k::kEsc,
        k::CharKey('Q')});
  Run();
  EXPECT_EQ(testing::ReadBytes(ExePath()), exe_);
  EXPECT_EQ(testing::ReadBytes(HelpPath()), Bytes(kHelpSize, 'h'));
  int notices = 0;
  for (const pc::Screen& wait : Waits()) {
    if (headless::TrimmedRow(wait, 1) ==
        "Command conflicts found and marked. Press a key to correct...") {
      ++notices;
    }
  }
  EXPECT_EQ(notices, 2);
}

TEST_F(KeyboardInstallerTest, HelpLearnsOfEveryChangedCell) {
  // 0 has Ctrl+S and Ctrl+A. Its primary becomes Ctrl+Q and is then captured
  // again unaltered; its secondary becomes Ctrl+Q too, and the check drops it.
  exe_ =
      Concat({Filler(kBefore),
              testing::KeyboardArea(2048, {Entry({0x13}, 0), Entry({0x04}, 1), Entry({0x01}, 0)}),
              Filler(500)});
  testing::WriteBytes(ExePath(), exe_);
  Keys({k::kEnter, k::kEnter, k::CharKey('C'), k::CtrlKey('Q'), k::kEnter, k::kEnter, k::kEnter,
        k::kRight, k::kEnter, k::CharKey('C'), k::CtrlKey('Q'), k::kEnter, k::kEsc,
        k::CharKey('W')});
  Run();
  EXPECT_EQ(ListOnDisk(8), (Bytes{1, 0x11, 0, 1, 0x04, 1, 0, 0}));
  EXPECT_EQ(HelpField(71361), AsBytes(KeyField({0x11})));
  EXPECT_EQ(HelpField(71388), AsBytes(KeyField({})));
  EXPECT_EQ(HelpField(71437), Bytes(20, 'h'));
}

TEST_F(KeyboardInstallerTest, PromptTakesTheScanCodesOfKeysWithoutACharacter) {
  struct Case {
    const char* what;
    pc::Key key;
    bool written;
  };
  const Case cases[] = {{"PgDn reads as Q", k::kPgDn, false},
                        {"Shift+F4 reads as W", k::ShiftF(4), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Make(2048);
    Rig rig;
    rig.backend.Key(k::kEnter).Key(k::kEsc).Key(c.key);
    StartKeyboardInstaller(rig.layer, ExePath());
    EXPECT_EQ(rig.backend.pending(), 0u);
    // Unchanged keys still come back in code order when written.
    EXPECT_EQ(ListOnDisk(4) == (Bytes{1, 0x13, 0, 1}), c.written);
    EXPECT_EQ(testing::ReadBytes(ExePath()) == exe_, !c.written);
  }
}

TEST_F(KeyboardInstallerTest, InsAtTheConflictNoticeRestoresTheTableInTheEditor) {
  // The notice reads one character: Ins gives 0 there, and its scan code,
  // the code of "R", reaches the editor.
  Keys({k::kEnter, k::kDown, k::kEnter, k::CharKey('C'), k::CtrlKey('K'), k::kEnter, k::kEsc,
        k::CharKey('W'), k::kIns, k::kEsc, k::CharKey('W')});
  Run();
  EXPECT_EQ(ListOnDisk(14), (Bytes{1, 0x13, 0, 1, 0x04, 1, 2, 0x0B, 0x02, 52, 0, 0, 0, 0}));
  EXPECT_EQ(HelpField(71437), Bytes(20, 'h'));
}

TEST_F(KeyboardInstallerTest, AListTooLongForTheAreaIsRefusedAndTheEditsKept) {
  // 10 list bytes and four zeros fit in 14; a new two-byte secondary does not.
  Make(14);
  Keys({k::kEnter, k::kRight, k::kEnter, k::F(1), k::kEnter, k::kEsc, k::CharKey('W'),
        k::CharKey(' '),
        // Back in the editor: the secondary is still there; take it away again.
        k::kRight, k::kEnter, k::CharKey('C'), k::kEnter, k::kEsc, k::CharKey('W')});
  Run();
  const pc::Screen& refused = Waits().at(7);
  EXPECT_EQ(headless::TrimmedRow(refused, 1),
            "Too many keys: the list needs 18 of the area's 14 bytes; nothing written");
  EXPECT_EQ(refused.At(1, 1).attr, kColourAttributes.editing);
  EXPECT_EQ(headless::Row(Waits().at(8), 4, 57, 4), "<F1>");
  EXPECT_EQ(ListOnDisk(14), (Bytes{1, 0x13, 0, 1, 0x04, 1, 2, 0x0B, 0x02, 52, 0, 0, 0, 0}));
  EXPECT_EQ(HelpField(71388), AsBytes(KeyField({})));
}

TEST_F(KeyboardInstallerTest, FastEntryKeysReachTheFiles) {
  Keys({k::CharKey('y'), k::CtrlKey('A'), k::kEnter, k::kEsc, k::CharKey(' '), k::kEsc,
        k::CharKey('W')});
  Run();
  EXPECT_EQ(ListOnDisk(4), (Bytes{1, 0x01, 0, 1}));
  EXPECT_EQ(HelpField(71361), AsBytes(KeyField({0x01})));
}

// Row 1 as a notice shows the message: the start of a long one gives way.
std::string AsNoticeShows(const std::string& message) {
  return message.size() <= 80 ? message : "..." + message.substr(message.size() - 77);
}

// A W that finds either file unfit to take the table writes neither: the
// notice says which and why, and the W/Q prompt comes back.
TEST_F(KeyboardInstallerTest, AnUnfitFileIsFoundBeforeAnythingIsWritten) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::function<void()> spoil;
    std::string problem;  // after the file's name
    bool exe_replaced;
  };
  const Case cases[] = {
      {"missing help file", [this] { fs::remove(HelpPath()); }, " help file not found", false},
      {"short help file", [this] { testing::WriteBytes(HelpPath(), Bytes(kHelpSize / 2, 'h')); },
       " is too short to be the reader's help file", false},
      {"help file that cannot be written",
       [this] { fs::permissions(HelpPath(), fs::perms::owner_read); },
       " help file cannot be opened for writing", false},
      {"folder in the help file's place",
       [this] {
         fs::remove(HelpPath());
         fs::create_directory(HelpPath());
       },
       " is not a regular file", false},
      {"executable replaced",
       [this] {
         fs::rename(ExePath(), dir_.File("KW.OLD"));
         testing::WriteBytes(ExePath(), Bytes(10, 'n'));
       },
       " was replaced while the installation program ran; nothing written", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    // The case before may have left a folder there, or a read-only file.
    std::error_code ec;
    fs::permissions(HelpPath(), fs::perms::owner_all, ec);
    fs::remove_all(HelpPath());
    Make(2048);
    const bool help_there = c.exe_replaced;
    // Edit a key, then the world changes under the program before the W.
    for (const pc::Key& key : {k::kEnter, k::kEnter, k::CtrlKey('A'), k::kEnter, k::kEsc}) {
      rig.backend.Key(key);
    }
    rig.backend.Then(c.spoil);
    rig.backend.Key(k::CharKey('W')).Key(k::CharKey(' ')).Key(k::CharKey('Q'));
    StartKeyboardInstaller(rig.layer, ExePath());
    EXPECT_EQ(rig.backend.pending(), 0u);

    const std::string named = c.exe_replaced ? ExePath() : HelpPath();
    const auto& waits = rig.backend.screens_at_waits();
    ASSERT_GE(waits.size(), 2u);
    const pc::Screen& notice = waits[waits.size() - 2];
    EXPECT_EQ(headless::TrimmedRow(notice, 1), AsNoticeShows(named + c.problem));
    EXPECT_EQ(notice.At(1, 1).attr, kColourAttributes.editing);
    EXPECT_EQ(headless::TrimmedRow(waits.back(), 1),
              "W to update KW.EXE and KW.HLP files, Q to quit without writing:");
    EXPECT_EQ(testing::ReadBytes(c.exe_replaced ? dir_.File("KW.OLD") : ExePath()), exe_);
    if (help_there) {
      EXPECT_EQ(testing::ReadBytes(HelpPath()), Bytes(kHelpSize, 'h'));
    }
  }
}

TEST_F(KeyboardInstallerTest, AHelpFileMendedAtTheNoticeTakesTheNextW) {
  std::filesystem::remove(HelpPath());
  Keys({k::kEnter, k::kEnter, k::CtrlKey('A'), k::kEnter, k::kEsc, k::CharKey('W')});
  rig_.backend.Then([&] { testing::WriteBytes(HelpPath(), Bytes(kHelpSize, 'h')); });
  Keys({k::CharKey(' '), k::CharKey('W')});
  Run();
  EXPECT_EQ(ListOnDisk(4), (Bytes{2, 0x13, 0x01, 0}));
  EXPECT_EQ(HelpField(HelpPlacesOf(0).primary[0]), AsBytes(KeyField({0x13, 0x01})));
}

TEST_F(KeyboardInstallerTest, MissingExecutableIsFatal) {
  std::filesystem::remove(ExePath());
  EXPECT_EQ(ExitCodeOf([&] { StartKeyboardInstaller(rig_.layer, ExePath()); }), 1);
  EXPECT_NE(rig_.backend.plain_output().find("Executable file " + ExePath() + " not found"),
            std::string::npos);
}

}  // namespace
}  // namespace keyboard
