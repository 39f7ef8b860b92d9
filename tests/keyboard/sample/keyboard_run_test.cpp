#include <gtest/gtest.h>

#include <filesystem>

#include "reader/help_update.h"
#include "tests/installer/spine/kwqinst_fixture.h"

namespace {

namespace k = pc::keys;

std::string FieldText(const keyboard::HelpField& field) {
  return std::string(field.begin(), field.end());
}

// Where the sample executable's command list starts.
std::int64_t ListAt() { return sample::LayoutOf({}).keyboard_len + 2; }

TEST_F(KwqinstRun, KeyboardItemWritesTheNewKeyAndItsHelpText) {
  MakeInstallation();
  const std::string exe_before = File("KW.EXE");
  // "Character right": Ctrl+D becomes Ctrl+Q Ctrl+Z.
  keys().Type("k").Key(k::kEnter).Key(k::kDown).Key(k::kEnter).Key(k::CharKey('C'));
  keys().Key(k::CtrlKey('Q')).Key(k::CtrlKey('Z')).Key(k::kEnter).Key(k::kEsc).Type("w");
  keys().Type("q");
  EXPECT_EQ(Run(), 0);
  const std::string exe = File("KW.EXE");
  ASSERT_EQ(exe.size(), exe_before.size());
  // 0's two keys, then 1's new primary and its secondary, in code order.
  EXPECT_EQ(exe.substr(static_cast<std::size_t>(ListAt()), 11),
            std::string("\x01\x13\x00\x02\x00\x4B\x00\x02\x11\x1A\x01", 11));
  const std::string help = File("KW.HLP");
  EXPECT_EQ(help.substr(71437, 20), FieldText(keyboard::KeyField({0x11, 0x1A})));
  EXPECT_EQ(help.substr(71464, 20), FieldText(keyboard::KeyField({0x00, 0x4D})));
  // The installer's screens are gone and the menu came back.
  EXPECT_NE(headless::FindRow(waits().back(), "Keyboard"), 0);
}

TEST_F(KwqinstRun, KeyboardItemQuitLeavesBothFilesAlone) {
  MakeInstallation();
  const std::string exe_before = File("KW.EXE");
  const std::string help_before = File("KW.HLP");
  keys().Type("k").Key(k::kEnter).Key(k::kEnter).Key(k::CtrlKey('A')).Key(k::kEnter);
  keys().Key(k::kEsc).Type("q").Type("q");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(File("KW.EXE"), exe_before);
  EXPECT_EQ(File("KW.HLP"), help_before);
}

// A W without a help file writes nothing and leaves the program running:
// the options changed before are still there to be saved.
TEST_F(KwqinstRun, KeyboardItemWithoutAHelpFileKeepsTheProgramAndItsChanges) {
  MakeInstallation();
  const std::string cfg = WriteConfigWithRightMargin72();
  std::filesystem::remove("KW.HLP");
  const std::string exe_before = File("KW.EXE");
  keys().Type("L").Key(k::kEnter);
  keys().Type("k").Key(k::kEnter).Key(k::kEnter).Key(k::CtrlKey('A')).Key(k::kEnter);
  keys().Key(k::kEsc).Type("w").Type(" ").Type("q");
  keys().Type("Q").Type("y");
  EXPECT_EQ(Run(), 0);
  bool told = false;
  for (const pc::Screen& screen : waits()) {
    told = told || headless::TrimmedRow(screen, 1) == "KW.HLP help file not found";
  }
  EXPECT_TRUE(told);
  EXPECT_EQ(StatusAt(waits().size() - 1), "Save changes to KW.EXE? [Y]");
  EXPECT_FALSE(std::filesystem::exists("KW.HLP"));
  const std::string exe = File("KW.EXE");
  const sample::ReaderLayout layout = sample::LayoutOf({});
  // The options reached KW.EXE; the keyboard area is as it was.
  EXPECT_EQ(exe.substr(static_cast<std::size_t>(layout.main_record), 831), cfg.substr(0, 831));
  EXPECT_EQ(exe.substr(static_cast<std::size_t>(ListAt()), 64),
            exe_before.substr(static_cast<std::size_t>(ListAt()), 64));
}

}  // namespace
