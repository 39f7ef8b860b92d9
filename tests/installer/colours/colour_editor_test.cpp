#include "installer/colours/colour_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/installer/colours/colour_editor_fixture.h"

namespace installer {
namespace {

using pc::keys::CtrlKey;
using pc::keys::kDown;
using pc::keys::kEnter;
using pc::keys::kEsc;
using pc::keys::kLeft;
using pc::keys::kRight;
using pc::keys::kUp;

constexpr int kListMarkerColumn = 3;
constexpr std::uint8_t kMarker = 0x10;

// The row of the Colors list on which the marker stands (0 for none).
int MarkedRole(const pc::Screen& s) {
  int marked = 0;
  for (int role = 1; role <= 16; ++role) {
    if (s.At(7 + role, kListMarkerColumn).ch == kMarker) marked = marked == 0 ? role : -1;
  }
  return marked;
}

TEST_F(ColourEditorRun, TheColorsListWrapsBetweenTheFirstAndTheLastRole) {
  keys().Key(CtrlKey('E')).Key(kUp).Key(kDown).Key(kDown).Key(kUp).Key(kEsc).Key(kEnter);
  Run();
  // waits: 0 main loop, 1..5 in the list, 6 main loop again.
  EXPECT_EQ(MarkedRole(waits().at(1)), 1);
  EXPECT_EQ(MarkedRole(waits().at(2)), 16);
  EXPECT_EQ(MarkedRole(waits().at(3)), 1);
  EXPECT_EQ(MarkedRole(waits().at(4)), 2);
  EXPECT_EQ(MarkedRole(waits().at(5)), 1);
  const pc::Screen& list = waits().at(1);
  EXPECT_EQ(headless::Rows(list, 7, 9, 2, 25),
            "╒════════Colors═════════╕\n"
            "│► Normal Text          │\n"
            "│  Marked Block         │");
  EXPECT_EQ(headless::Row(list, 23, 2, 25), "│  Input window frame   │");
  // Each label in its own colour, the marker in the menu text colour.
  const std::uint8_t* colour = original_.data() + kColourTableSize;
  for (int role = 1; role <= 16; ++role) {
    EXPECT_EQ(list.At(7 + role, 4).attr, colour[role - 1]) << role;
    EXPECT_EQ(list.At(7 + role, 25).attr, colour[role - 1]) << role;
    EXPECT_EQ(list.At(7 + role, kListMarkerColumn).attr, colour[5]) << role;
  }
  // Closing the list brings back the sample under it.
  EXPECT_EQ(headless::Row(waits().at(6), 8, 2, 25), headless::Row(waits().at(0), 8, 2, 25));
}

TEST_F(ColourEditorRun, TheGridWrapsInEveryDirection) {
  struct Case {
    std::uint8_t start;
    pc::Key key;
    std::uint8_t stored;
  } cases[] = {
      {0x30, kLeft, 0x3F},   // foreground 0 to 15
      {0x3F, kRight, 0x30},  // foreground 15 to 0
      {0x05, kUp, 0xF5},     // background 0 to 15
      {0xF5, kDown, 0x05},   // background 15 to 0
      {0x12, kRight, 0x13}, {0x12, kDown, 0x22},
  };
  for (const Case& c : cases) {
    UseDisplay(3);
    state_ = InstallerState{};
    state_.screen_record[kColourTableSize] = c.start;  // NormalText of the colour table
    OpenGridOn(1);
    keys().Key(c.key).Key(kEnter).Key(kEsc).Key(kEnter).Type("Y");
    Run();
    EXPECT_EQ(state_.screen_record[kColourTableSize], c.stored) << int{c.start};
    EXPECT_TRUE(state_.changes_pending);
  }
}

TEST_F(ColourEditorRun, TheGridMarksTheEntryValueOnceTheCursorHasLeftIt) {
  state_.screen_record[kColourTableSize] = 0x12;  // foreground 2, background 1
  OpenGridOn(1);
  keys().Key(kRight).Key(kDown).Key(kEnter).Key(kEsc).Key(kEnter).Type("Y");
  Run();
  // waits: 0 main, 1 list, 2 grid at entry, 3 after Right, 4 after Down.
  auto cell = [](const pc::Screen& s, int f, int b) { return s.At(6 + b, 32 + f); };
  EXPECT_EQ(cell(waits().at(2), 2, 1), (pc::Cell{0x0F, 0x12}));
  EXPECT_EQ(cell(waits().at(3), 2, 1), (pc::Cell{0xFE, 0x12}));
  EXPECT_EQ(cell(waits().at(3), 3, 1), (pc::Cell{0x0F, 0x13}));
  EXPECT_EQ(cell(waits().at(4), 3, 1), (pc::Cell{0x07, 0x13}));
  EXPECT_EQ(cell(waits().at(4), 3, 2), (pc::Cell{0x0F, 0x23}));
  EXPECT_EQ(cell(waits().at(4), 15, 15), (pc::Cell{0x07, 0xFF}));
  EXPECT_EQ(cell(waits().at(4), 0, 0), (pc::Cell{0x07, 0x00}));
  EXPECT_EQ(headless::Row(waits().at(2), 5, 31, 18), "╒════Choices═════╕");
  // The role's line shows each new colour at once.
  EXPECT_EQ(waits().at(3).At(8, 4).attr, 0x13);
  EXPECT_EQ(waits().at(4).At(8, 4).attr, 0x23);
  EXPECT_EQ(state_.screen_record[kColourTableSize], 0x23);
}

TEST_F(ColourEditorRun, RolesThatEndAsTheyWereLeaveNothingToSave) {
  struct Case {
    const char* what;
    std::vector<pc::Key> in_grid;  // ends the grid
  } cases[] = {
      {"Esc after moving", {kRight, kRight, kDown, kEsc}},
      {"back to the same value", {kRight, kLeft, kEnter}},
      {"Enter at once", {kEnter}},
  };
  for (const Case& c : cases) {
    UseDisplay(3);
    state_ = InstallerState{};
    OpenGridOn(3);
    for (pc::Key k : c.in_grid) keys().Key(k);
    // Enter in the main loop leaves without a question: the script has no answer.
    keys().Key(kEsc).Key(kEnter);
    Run();
    EXPECT_TRUE(ChangedBytes().empty()) << c.what;
    EXPECT_FALSE(state_.changes_pending) << c.what;
    EXPECT_EQ(waits().back().At(2, 1).attr, original_[kColourTableSize + 2]) << c.what;
  }
}

TEST_F(ColourEditorRun, EnterAndEscAskOnlyAfterAChangeAndDoAsAnswered) {
  struct Case {
    const char* what;
    bool change;
    std::string after;  // keys after the change, in the main loop
    bool saved;
  } cases[] = {
      {"Enter, yes", true, "\rY", true},
      {"Enter, no", true, "\rN", false},
      {"Enter, Enter takes yes", true, "\r\r", true},
      {"Esc, yes abandons", true, "\x1bY", false},
      {"Esc, no goes on; Enter, yes", true, "\x1bN\rY", true},
      {"no change, Enter", false, "\r", false},
      {"no change, Esc", false, "\x1b", false},
  };
  for (const Case& c : cases) {
    UseDisplay(3);
    state_ = InstallerState{};
    if (c.change) {
      OpenGridOn(1);
      keys().Key(kRight).Key(kEnter).Key(kEsc);
    }
    for (char k : c.after) {
      keys().Key(k == '\r' ? kEnter : k == '\x1b' ? kEsc : pc::keys::CharKey(k));
    }
    Run();
    EXPECT_EQ(state_.changes_pending, c.saved) << c.what;
    EXPECT_EQ(ChangedBytes().size(), c.saved ? 1u : 0u) << c.what;
  }
}

TEST_F(ColourEditorRun, TheQuestionsStandOnTheBottomRowAndANoToAbandonRestoresIt) {
  OpenGridOn(1);
  keys().Key(kRight).Key(kEnter).Key(kEsc).Key(kEsc).Type("N").Key(kEnter).Type("Y");
  Run();
  // waits: 0 main, 1 list, 2-3 grid, 4 list, 5 main, 6 abandon?, 7 main, 8 save?
  EXPECT_EQ(headless::Row(waits().at(6), 25).find("Abandon your changes? [Y]"), 27u);
  EXPECT_EQ(headless::Row(waits().at(7), 25), headless::Row(waits().at(0), 25));
  EXPECT_EQ(headless::Attributes(waits().at(7), 25, 1, 1), "0F");
  EXPECT_NE(headless::Row(waits().at(8), 25).find("Save the displayed colors? [Y]"),
            std::string::npos);
}

TEST_F(ColourEditorRun, EachDisplayEditsOnlyItsOwnTable) {
  struct Case {
    int video_mode;
    std::size_t first, last;
  } cases[] = {{3, 23, 45}, {7, 0, 22}, {0, 0, 22}};
  for (const Case& c : cases) {
    UseDisplay(c.video_mode);
    state_ = InstallerState{};
    // Every role changed, the first and the last included.
    keys().Key(CtrlKey('E'));
    for (int role = 1; role <= 16; ++role) {
      keys().Key(kEnter).Key(kUp).Key(kEnter).Key(kDown);
    }
    keys().Key(kEsc).Key(kEnter).Type("Y");
    Run();
    std::vector<std::size_t> changed = ChangedBytes();
    ASSERT_EQ(changed.size(), 16u) << c.video_mode;
    EXPECT_EQ(changed.front(), c.first) << c.video_mode;
    EXPECT_EQ(changed.back(), c.first + 15) << c.video_mode;
    // Positions 17 to 23 are carried as found.
    EXPECT_LT(changed.back(), c.first + 16);
    EXPECT_LE(changed.back(), c.last);
  }
}

TEST_F(ColourEditorRun, CtrlBFlipsTheOptionAndTheBlinkingAndLeavesAChangeToSave) {
  struct Case {
    int video_mode;
    bool option_before;
    int presses;
    bool blink_inside_first, blink_after_press, blink_after_leaving;
  } cases[] = {
      // Colour display: blinking off while the option is on, on again afterwards.
      {3, true, 1, false, true, true},
      {3, false, 1, true, false, true},
      {3, true, 2, false, true, true},
      // Monochrome: blinking follows the switch, and stays so.
      {7, true, 1, true, true, true},
      {7, false, 1, true, false, false},
      {7, false, 2, true, false, true},
  };
  for (const Case& c : cases) {
    UseDisplay(c.video_mode);
    state_ = InstallerState{};
    SetHighlightBackground(c.option_before);
    for (int i = 0; i < c.presses; ++i) keys().Key(CtrlKey('B'));
    keys().Key(kEnter);  // no question: nothing to save
    Run();
    const bool option_now = c.presses % 2 == 1 ? !c.option_before : c.option_before;
    std::string label = std::string("<Ctrl B> toggle blink ") + (option_now ? " On" : "Off");
    EXPECT_EQ(HighlightBackground(), option_now);
    EXPECT_EQ(waits().at(0).blink(), c.blink_inside_first) << c.video_mode << c.option_before;
    EXPECT_EQ(waits().at(1).blink(), c.blink_after_press) << c.video_mode << c.option_before;
    EXPECT_EQ(screen().blink(), c.blink_after_leaving) << c.video_mode << c.option_before;
    EXPECT_EQ(headless::Row(waits().back(), 24, 27, 25), label);
    // Not a colour: Enter asks nothing, but Quit will offer to save the option.
    EXPECT_TRUE(state_.changes_pending);
    EXPECT_TRUE(ChangedBytes().empty());
  }
}

TEST_F(ColourEditorRun, ExtendedKeysReachTheMainLoopAsTwoCharacters) {
  // Alt+X is 0 then 0x2D, the code of '-': a step back through the library.
  // Up is 0 then 'H', and End 0 then 'O': nothing.
  ColourSet set = DefaultColourSet();
  set[0] = 0x42;
  set[45] = 0x24;
  std::string library(76, '\0');
  library.replace(0, 10, "KWCOLORLIB");
  std::string record(30, '\0');
  record[0] = 4;
  record.replace(1, 4, "DUSK");
  record += std::string(set.begin(), set.end());
  ScratchDir::Write("KWCOLORS.LIB", library + record);
  keys().Key(kUp).Key(pc::keys::kEnd).Key(pc::keys::AltKey('X')).Key(kEnter).Type("Y");
  Run();
  EXPECT_EQ(state_.screen_record, set);
  EXPECT_TRUE(state_.changes_pending);
  EXPECT_EQ(headless::Row(waits().at(3), 21, 26, 28), "DUSK" + std::string(24, ' '));
}

}  // namespace
}  // namespace installer
