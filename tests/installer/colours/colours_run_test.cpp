#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "reader/colour_library.h"
#include "tests/installer/spine/kwqinst_fixture.h"

namespace {

using pc::keys::CtrlKey;
using pc::keys::kEnter;
using pc::keys::kEsc;
using pc::keys::kRight;

// The 46 bytes of the screen area as KW.EXE holds them now.
std::string ScreenArea() {
  sample::ReaderLayout layout = sample::LayoutOf({});
  return ScratchDir::Read("KW.EXE").substr(static_cast<std::size_t>(layout.screen_record), 46);
}

std::string Bytes(const installer::ColourSet& set) { return std::string(set.begin(), set.end()); }

TEST_F(KwqinstRun, ColoursSavedInTheEditorReachKwExeOnQuit) {
  MakeInstallation();
  const std::string before = ScreenArea();
  ASSERT_EQ(before, Bytes(installer::DefaultColourSet()));
  keys().Type("c").Key(CtrlKey('E')).Key(kEnter).Key(kRight).Key(kEnter).Key(kEsc);
  keys().Key(kEnter).Type("Y").Type("q").Type("Y");
  EXPECT_EQ(Run(), 0);
  std::string want = before;
  want[23] = 0x7F;  // NormalText of the colour table: foreground 14 became 15
  EXPECT_EQ(ScreenArea(), want);
}

TEST_F(KwqinstRun, DecliningToSaveTheColoursLeavesNothingToWrite) {
  MakeInstallation();
  const std::string exe = File("KW.EXE");
  keys().Type("c").Key(CtrlKey('E')).Key(kEnter).Key(kRight).Key(kEnter).Key(kEsc);
  // Quit asks nothing: no change is pending.
  keys().Key(kEnter).Type("N").Type("q");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(File("KW.EXE"), exe);
}

// A library of one set, "  EVENING", whose colours are 0x80, 0x81, ...
installer::ColourSet EveningSet() {
  installer::ColourSet set{};
  for (std::size_t i = 0; i < set.size(); ++i) set[i] = static_cast<std::uint8_t>(0x80 + i);
  return set;
}
std::string LibraryWithOneSet() {
  installer::LibraryRecord header{};
  std::copy(installer::kColourLibraryHeader.begin(), installer::kColourLibraryHeader.end(),
            header.begin());
  installer::LibraryRecord record = installer::BuildSetRecord("  EVENING", EveningSet());
  return std::string(header.begin(), header.end()) + std::string(record.begin(), record.end());
}

TEST_F(KwqinstRun, ALibrarySetLoadedWithPlusReplacesBothTables) {
  MakeInstallation();
  const installer::ColourSet set = EveningSet();
  ScratchDir::Write("KWCOLORS.LIB", LibraryWithOneSet());
  keys().Type("c+").Key(kEnter).Type("Y").Type("q").Type("Y");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ScreenArea(), Bytes(set));
  EXPECT_EQ(headless::Row(waits().at(2), 21, 26, 28), "  EVENING" + std::string(19, ' '));
}

TEST_F(KwqinstRun, CtrlIAddsTheColoursShownToANewLibraryInTheCurrentDirectory) {
  MakeInstallation();
  keys().Type("c").Key(CtrlKey('I')).Type("mine").Key(kEnter);
  keys().Type("Y");  // Create KWCOLORS.LIB ?
  keys().Key(kEnter).Type("q");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(StatusAt(7), "Create KWCOLORS.LIB ? [Y]");
  // Once answered, the panel's key notes are back on the bottom row.
  EXPECT_NE(headless::Row(waits().at(8), 25).find("<Ctrl E> edit this set"), std::string::npos);
  std::string library = File("KWCOLORS.LIB");
  ASSERT_EQ(library.size(), 152u);
  installer::LibraryRecord want = installer::BuildSetRecord(
      std::string(8, ' ') + "MINE" + std::string(16, ' '), installer::DefaultColourSet());
  EXPECT_EQ(library.substr(76), std::string(want.begin(), want.end()));
}

TEST_F(KwqinstRun, ASetTheLibraryCannotTakeIsReportedAndItsNameNotShown) {
  MakeInstallation();
  std::string library(76, '\0');
  library.replace(0, 10, "KWCOLORLIB");
  ScratchDir::Write("KWCOLORS.LIB", library);
  ASSERT_EQ(chmod("KWCOLORS.LIB", 0444), 0);
  keys().Type("c").Key(CtrlKey('I')).Type("mine").Key(kEnter).Type(" ");
  keys().Key(kEnter).Type("q");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(StatusAt(7), "Error writing KWCOLORS.LIB. Press any key...");
  EXPECT_EQ(headless::Row(waits().at(7), 21, 26, 28), "   Your current color set   ");
  EXPECT_EQ(File("KWCOLORS.LIB"), library);
}

// Root in a folder another user owns: a KWCOLORS.LIB that user made a link
// is neither read nor written through, whether it leads to root's own file
// or to none (which an insert would create). "+" finds no set to load, and
// Ctrl+I says why it stores none.
TEST_F(KwqinstRun, ALibraryLinkPlantedByAnotherUserIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "planted links matter to root: run the tests as root";
  MakeInstallation();
  const std::string secret = std::filesystem::absolute("private/secret").string();
  const std::string missing = std::filesystem::absolute("private/made").string();
  std::filesystem::create_directory("private");
  chmod("private", 0700);
  ASSERT_EQ(chown(".", 65534, 65534), 0);
  struct Case {
    std::string to;
    std::string keys;  // after "c": "+", then Ctrl+I and the set's name
    std::string refusal;
  };
  // A library found nowhere is offered to be made, at "+" too: declined
  // there, accepted at the insert.
  const Case cases[] = {
      {secret, "+", "KWCOLORS.LIB is a link owned by another user; not followed"},
      {missing, "+N", "KWCOLORS.LIB is a link to a missing file; nothing written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    ScratchDir::Write(secret, LibraryWithOneSet());
    std::filesystem::remove("KWCOLORS.LIB");
    std::filesystem::create_symlink(c.to, "KWCOLORS.LIB");
    ASSERT_EQ(lchown("KWCOLORS.LIB", 65534, 65534), 0);
    headless::HeadlessBackend backend;
    backend.Type("c" + c.keys).Key(CtrlKey('I')).Type("mine").Key(kEnter);
    if (c.to == missing) backend.Type("Y");  // Create KWCOLORS.LIB ?
    backend.Type(" ").Key(kEsc).Type("q");
    // A run that went another way may run out of keys: what it did is told below.
    try {
      EXPECT_EQ(installer::RunKwqinst(backend, TestEnvironment()), 0);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    EXPECT_EQ(backend.pending(), 0u);
    std::vector<std::string> notices;
    for (const pc::Screen& screen : backend.screens_at_waits()) {
      const std::string row = Trim(headless::Row(screen, 25));
      if (row.ends_with("Press any key...")) notices.push_back(row);
      EXPECT_EQ(headless::Row(screen, 21, 26, 28).find("EVENING"), std::string::npos)
          << "a set was read through the link";
    }
    EXPECT_EQ(notices, std::vector<std::string>{c.refusal + ". Press any key..."});
    EXPECT_EQ(File(secret), LibraryWithOneSet());
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_TRUE(std::filesystem::is_symlink("KWCOLORS.LIB"));
  }
}

TEST_F(KwqinstRun, TheBlinkSwitchAloneIsOfferedForSavingOnQuit) {
  MakeInstallation();
  const std::string exe = File("KW.EXE");
  const sample::ReaderLayout layout = sample::LayoutOf({});
  const auto at = static_cast<std::size_t>(layout.main_record) + 804;
  keys().Type("c").Key(CtrlKey('B')).Key(kEnter).Type("q").Type("Y");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(StatusAt(waits().size() - 1), "Save changes to KW.EXE? [Y]");
  const std::string now = File("KW.EXE");
  EXPECT_NE(now[at], exe[at]);
  EXPECT_EQ(now.substr(0, at), exe.substr(0, at));
  EXPECT_EQ(now.substr(at + 1), exe.substr(at + 1));
}

}  // namespace
