#include "installer/core/status_line.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"
#include "platform/headless/screen_dump.h"
#include "platform/pc/bios_keys.h"

namespace {

TEST(StatusLine, CentresInTheFullWidth) {
  EXPECT_EQ(installer::CentreInWidth("abc", 10), "   abc    ");
  EXPECT_EQ(installer::CentreInWidth("abcd", 10), "   abcd   ");
  EXPECT_EQ(installer::CentreInWidth("", 4), "    ");
  EXPECT_EQ(installer::CentreInWidth(std::string(12, 'x'), 10), std::string(12, 'x'));
}

TEST(StatusLine, ShowStatusLineUsesTheStatusColourAndLeavesTheCursor) {
  for (int mode : {3, 7}) {
    headless::HeadlessBackend b(25, mode);
    pc::Pc machine(b);
    machine.screen.SetCursor(5, 6);
    installer::ShowStatusLine(machine, "Storing new defaults...", 25);
    EXPECT_EQ(headless::TrimmedRow(machine.screen, 25),
              std::string(28, ' ') + "Storing new defaults...");
    EXPECT_EQ(machine.screen.At(25, 80).attr, mode == 3 ? 0x30 : 0x70);
    EXPECT_EQ(machine.screen.cursor_row(), 5);
    EXPECT_EQ(machine.screen.cursor_col(), 6);
  }
}

TEST(StatusLine, NoticeWaitsBeepsAndRestoresRowAndCursor) {
  headless::HeadlessBackend b;
  b.Key(pc::keys::kUp);
  pc::Pc machine(b);
  installer::ShowStatusLine(machine, "Edit configuration options", 25);
  machine.screen.Put(25, 1, '#', 0x4F);
  machine.screen.SetCursor(3, 4);
  machine.screen.SetCursorShape(pc::CursorShape::kHidden);
  pc::SavedRect before = machine.screen.Save({1, 25, 80, 25});

  installer::StatusNotice(machine, "Error writing to EXE file");
  const pc::Screen& shown = b.last_wait();
  const std::string line = "Error writing to EXE file. Press any key...";
  EXPECT_EQ(headless::Row(shown, 25), installer::CentreInWidth(line, 80));
  EXPECT_EQ(shown.cursor_row(), 25);
  EXPECT_EQ(shown.cursor_col(), 18 + static_cast<int>(line.size()) + 2);
  EXPECT_EQ(shown.cursor_shape(), pc::CursorShape::kNormal);
  EXPECT_EQ(b.beeps(), 1);

  EXPECT_EQ(machine.screen.Save({1, 25, 80, 25}).cells, before.cells);
  EXPECT_EQ(machine.screen.cursor_row(), 3);
  EXPECT_EQ(machine.screen.cursor_col(), 4);
  EXPECT_EQ(machine.screen.cursor_shape(), pc::CursorShape::kHidden);
}

TEST(StatusLine, ConfirmAnswersAndLeavesTheQuestionStanding) {
  struct Case {
    std::string keys;
    bool answer;
  } cases[] = {{"y", true},  {"Y", true},     {"n", false},      {"N", false},
               {"\r", true}, {"\x1B", false}, {"X7 q\tY", true}, {"xxN", false}};
  for (const Case& c : cases) {
    headless::HeadlessBackend b;
    b.Key(pc::keys::F(1)).Type(c.keys);  // an extended key is ignored too
    pc::Pc machine(b);
    EXPECT_EQ(installer::StatusConfirm(machine, "Save changes to KW.EXE?", 'Y'), c.answer)
        << c.keys;
    EXPECT_EQ(b.pending(), 0u) << c.keys;
    EXPECT_EQ(headless::Row(machine.screen, 25),
              installer::CentreInWidth("Save changes to KW.EXE? [Y]", 80));
  }
}

TEST(StatusLine, ANoticeTooLongForTheRowTakesTwoRowsAndGivesThemBack) {
  headless::HeadlessBackend b;
  b.Key(pc::keys::kEnter).Key(pc::keys::kEnter).Key(pc::keys::kEnter);
  pc::Pc machine(b);
  machine.screen.Write(24, 1, "row 24 as it was", 0x07);
  pc::SavedRect before = machine.screen.Save({1, 24, 80, 25});

  installer::StatusNotice(
      machine, "KW.EXE was replaced while the installation program ran; nothing written");
  const pc::Screen& shown = b.last_wait();
  // Broken at the last blank that leaves the first row room for its margins.
  EXPECT_EQ(
      headless::Row(shown, 24),
      installer::CentreInWidth(
          "KW.EXE was replaced while the installation program ran; nothing written. Press", 80));
  EXPECT_EQ(headless::Row(shown, 25), installer::CentreInWidth("any key...", 80));
  EXPECT_EQ(shown.At(24, 1).attr, 0x30);
  EXPECT_EQ(shown.cursor_row(), 25);
  EXPECT_EQ(machine.screen.Save({1, 24, 80, 25}).cells, before.cells);

  // A path too long even for a row of its own loses its middle.
  const std::string path = "/home/user/" + std::string(70, 'd') + "/KWEXTED.CFG";
  installer::StatusNotice(machine, "Did not locate " + path);
  const std::string bottom = headless::TrimmedRow(b.last_wait(), 25);
  EXPECT_EQ(bottom.substr(1, 27), "/home/user/ddddddddddddd...");
  EXPECT_EQ(bottom.substr(bottom.size() - 30), "/KWEXTED.CFG. Press any key...");
  EXPECT_EQ(b.last_wait().cursor_col(), 80);

  // A question stays on its one row.
  EXPECT_TRUE(installer::StatusConfirm(machine, "Create " + path + " ?", 'Y'));
  const std::string question = headless::Row(machine.screen, 25);
  EXPECT_EQ(question.substr(0, 28), " Create /home/user/dddddd...");
  EXPECT_EQ(question.substr(79 - 18, 18), "/KWEXTED.CFG ? [Y]");
}

TEST(StatusLine, ToolkitErrorWithoutTextNamesTheCode) {
  headless::HeadlessBackend b;
  b.Type(" ");
  pc::Pc machine(b);
  installer::ToolkitErrorNotice(machine, 8, "");
  EXPECT_EQ(headless::Row(b.last_wait(), 25),
            installer::CentreInWidth("Internal error 8. Press any key...", 80));
}

TEST(StatusLine, DrawPanelFillsFramesAndCentresTheTitle) {
  pc::Screen s;
  headless::HeadlessBackend b;
  pc::Pc machine(b);
  installer::DrawPanel(machine.screen, 4, 4, 27, 6, 0x1A, 0x1A, "Menus");
  EXPECT_EQ(headless::Rows(machine.screen, 4, 6, 4, 24),
            "╒════════Menus═════════╕\n"  // from column 4 + 17 / 2 + 1

            "│                      │\n"
            "╘══════════════════════╛");
  EXPECT_EQ(machine.screen.At(5, 10).attr, 0x1A);
}

}  // namespace
