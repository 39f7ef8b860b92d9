#include "platform/toolkit/entry_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/headless/screen_dump.h"
#include "platform/pc/bios_keys.h"

namespace toolkit {
namespace {

namespace k = pc::keys;

constexpr std::array<const char*, 3> kColours = {"Red", "Green", "Blue"};

// A small screen: a window of 4 inner rows over a page of 10, with one field
// of every kind and one far down the page that only scrolling shows.
//
//   page row 1  "Settings"
//   page row 2  Name    text, 8 wide, 12 long, upper case   field 0, help 11
//   page row 3  Flag    yes/no                              field 1, help 12
//   page row 4  Size    number 40..240                      field 2, help 13
//   page row 5  Colour  choice Red/Green/Blue               field 3, no help
//   page row 9  Far     number 0..99                        field 4, help 15
//   page row 10 "End"
struct EntryFixture : ::testing::Test {
  static constexpr pc::Rect kFrame{11, 5, 50, 10};

  headless::HeadlessBackend backend;
  pc::Pc pc{backend};
  std::unique_ptr<EntryScreen> screen;

  std::string name = "abc";
  bool flag = false;
  std::int64_t size = 128;
  int colour = 0;
  std::int64_t far = 5;

  std::vector<int> entered;
  struct Exit {
    int field;
    bool modified;
    bool clicked;
  };
  std::vector<Exit> exits;
  std::vector<std::pair<int, std::string>> errors;
  std::vector<int> help_topics;
  std::vector<std::pair<int, int>> steps;  // (field, step) of every non-zero step

  void SetUp() override {
    screen = EntryScreen::Create(pc, kFrame, Palette{}, 10);
    ASSERT_NE(screen, nullptr);
    screen->SetTitle(" Entry ");
    screen->SetNote(" F1 ");
    screen->SetScrollBar(true);
    screen->SetFieldEntryHook([this](EntryScreen& s) { entered.push_back(s.CurrentField()); });
    screen->SetFieldExitHook([this](EntryScreen& s) {
      exits.push_back({s.CurrentField(), s.FieldModified(), s.FieldClicked()});
    });
    screen->SetErrorHook(
        [this](int code, std::string_view text) { errors.emplace_back(code, std::string(text)); });
    screen->SetHelpHook([this](int topic) { help_topics.push_back(topic); });

    ASSERT_TRUE(screen->AddText(1, 2, "Settings"));
    ASSERT_TRUE(screen->AddText(2, 2, "Name"));
    ASSERT_EQ(screen->AddTextField(
                  2, 12, 8, UpperCasePicture(12), [this] { return name; },
                  [this](std::string_view v) { name = std::string(v); }, 11),
              0);
    ASSERT_TRUE(screen->AddText(3, 2, "Flag"));
    ASSERT_EQ(screen->AddYesNoField(
                  3, 12, [this] { return flag; }, [this](bool v) { flag = v; }, 12),
              1);
    ASSERT_TRUE(screen->AddText(4, 2, "Size"));
    ASSERT_EQ(
        screen->AddNumberField(
            4, 12, 3, 40, 240, [this] { return size; }, [this](std::int64_t v) { size = v; }, 13),
        2);
    ASSERT_TRUE(screen->AddText(5, 2, "Colour"));
    ASSERT_EQ(screen->AddChoiceField(
                  5, 12, 5,
                  [this](int field, int step) {
                    if (step != 0) {
                      steps.emplace_back(field, step);
                      colour = (colour + step + 3) % 3;
                    }
                    return std::string(kColours[static_cast<std::size_t>(colour)]);
                  },
                  0),
              3);
    ASSERT_TRUE(screen->AddText(9, 2, "Far"));
    ASSERT_EQ(screen->AddNumberField(
                  9, 12, 2, 0, 99, [this] { return far; }, [this](std::int64_t v) { far = v; }, 15),
              4);
    ASSERT_TRUE(screen->AddText(10, 2, "End"));
  }

  // Runs the screen once over the script; the script must end it.
  EntryCommand RunScript() {
    EntryCommand command = screen->Run();
    EXPECT_EQ(backend.pending(), 0u) << "keys left over";
    return command;
  }

  std::string Window() const { return headless::Rows(pc.screen, 5, 10, 11, 40); }
};

TEST_F(EntryFixture, DrawsFramePageAndCurrentField) {
  backend.Key(k::kEsc);
  EXPECT_EQ(RunScript(), EntryCommand::kDone);
  EXPECT_EQ(Window(),
            "╒═══════════════ Entry ════════════════╕\n"
            "│ Settings                             ▓\n"
            "│ Name      abc                        ░\n"
            "│ Flag      N                          ░\n"
            "│ Size      128                        ░\n"
            "╘═════════════════ F1 ═════════════════╛");
  // While the screen runs the current field stands out and the others have
  // the field colour; once it has ended no field is current.
  const pc::Screen& running = backend.screens_at_waits().front();
  EXPECT_EQ(headless::Attributes(running, 7, 23, 9), "70 70 70 70 70 70 70 70 1F");
  EXPECT_EQ(headless::Attributes(running, 9, 23, 3), "1E 1E 1E");
  EXPECT_EQ(headless::Attributes(pc.screen, 7, 23, 9), "1E 1E 1E 1E 1E 1E 1E 1E 1F");
}

TEST_F(EntryFixture, TextFieldUpperCasesScrollsAndKeepsItsLength) {
  backend.Key(k::kEnd).Type("defghijklmnop").Key(k::kEnter).Key(k::kEsc);
  RunScript();
  // What is typed turns to capitals (the text as found stays), cut at 12.
  EXPECT_EQ(name, "abcDEFGHIJKL");
  // While typing, the 8-column window followed the cursor; away from the
  // field it shows the start again.
  EXPECT_EQ(headless::Row(backend.screens_at_waits().back(), 7, 23, 8), "abcDEFGH");
  EXPECT_EQ(headless::Row(backend.screens_at_waits()[12], 7, 23, 8), "EFGHIJKL");
}

TEST_F(EntryFixture, TextFieldShowsItsTailWhileEditing) {
  name = "ABCDEFGHIJK";
  std::string shown;
  int cursor_col = 0;
  // F1 comes while the field is being edited: look at it from the help hook.
  screen->SetHelpHook([&](int) {
    shown = headless::Row(pc.screen, 7, 23, 8);
    cursor_col = pc.screen.cursor_col();
  });
  backend.Key(k::kEnd).Key(k::F(1)).Key(k::kEsc);
  RunScript();
  EXPECT_EQ(shown, "EFGHIJK ");
  EXPECT_EQ(cursor_col, 30);  // behind the K, in the blank column
  EXPECT_EQ(name, "ABCDEFGHIJK");
}

TEST_F(EntryFixture, NumberFieldTakesTypedValue) {
  backend.Key(k::kDown).Key(k::kDown).Type("72").Key(k::kUp).Key(k::kEsc);
  RunScript();
  EXPECT_EQ(size, 72);
  EXPECT_TRUE(errors.empty());
}

struct RangeCase {
  const char* typed;
  std::int64_t stored;  // what the variable holds after leaving
  int error;            // 0 when accepted
};

class NumberRange : public EntryFixture, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(NumberRange, AcceptsOnlyTheRange) {
  const RangeCase& c = GetParam();
  backend.Key(k::kDown).Key(k::kDown).Type(c.typed);
  if (std::string_view(c.typed).empty()) backend.Key({0x19, 0x15});  // Ctrl+Y empties the field
  backend.Key(k::kDown);
  if (c.error != 0) {
    // Refused: the user is still in the field and types a good value.
    backend.Type("99").Key(k::kDown);
  }
  backend.Key(k::kEsc);
  RunScript();
  if (c.error == 0) {
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(size, c.stored);
  } else {
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].first, c.error);
    EXPECT_EQ(errors[0].second, c.error == kEntryErrorRange ? kEntryRangeText : kEntryNumberText);
    EXPECT_EQ(size, 99);
    // The refused attempt never left the field: one exit from it, after 99.
    EXPECT_EQ(std::count_if(exits.begin(), exits.end(), [](const Exit& e) { return e.field == 2; }),
              1);
  }
}

INSTANTIATE_TEST_SUITE_P(Values, NumberRange,
                         ::testing::Values(RangeCase{"40", 40, 0}, RangeCase{"240", 240, 0},
                                           RangeCase{"241", 128, kEntryErrorRange},
                                           RangeCase{"39", 128, kEntryErrorRange},
                                           RangeCase{"0", 128, kEntryErrorRange},
                                           RangeCase{"", 128, kEntryErrorNumber}));

TEST_F(EntryFixture, RefusedNumberKeepsTheUserInTheFieldOnDone) {
  backend.Key(k::kDown).Key(k::kDown).Type("999").Key(k::kEsc).Type("200").Key(k::kEsc);
  EXPECT_EQ(RunScript(), EntryCommand::kDone);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].second, "Value not in valid range");
  EXPECT_EQ(size, 200);
}

TEST_F(EntryFixture, UntouchedOutOfRangeValueCanBePassed) {
  size = 500;  // as read from a file, outside 40..240
  backend.Key(k::kDown).Key(k::kDown).Key(k::kDown).Key(k::kEsc);
  RunScript();
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(size, 500);
  EXPECT_EQ(screen->CurrentField(), 3);
}

TEST_F(EntryFixture, YesNoTakesYAndN) {
  backend.Key(k::kDown).Type("y").Key(k::kDown).Key(k::kUp).Type("Y").Key(k::kDown);
  backend.Key(k::kUp).Type("n").Key(k::kEsc);
  RunScript();
  EXPECT_FALSE(flag);
  // Modified only when the value changed: y (changed), Y on Y (not), n (changed).
  std::vector<bool> flag_exits;
  for (const auto& e : exits) {
    if (e.field == 1) flag_exits.push_back(e.modified);
  }
  EXPECT_EQ(flag_exits, (std::vector<bool>{true, false, true}));
}

TEST_F(EntryFixture, ChoiceStepsByHook) {
  backend.Key(k::kCtrlPgDn).Key(k::kUp);  // to the choice field
  backend.Type(" ").Type("+").Type("-").Type("-").Type("-").Key(k::kEsc);
  RunScript();
  EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{3, 1}, {3, 1}, {3, -1}, {3, -1}, {3, -1}}));
  EXPECT_EQ(colour, 2);
  EXPECT_EQ(exits.back().field, 3);
  EXPECT_TRUE(exits.back().modified);
  EXPECT_FALSE(exits.back().clicked);
}

TEST_F(EntryFixture, HooksSeeTheFieldEnteredAndLeft) {
  backend.Key(k::kDown).Key(k::kDown).Key(k::kUp).Key(k::kEsc);
  RunScript();
  EXPECT_EQ(entered, (std::vector<int>{0, 1, 2, 1}));
  ASSERT_EQ(exits.size(), 4u);
  EXPECT_EQ(exits[0].field, 0);
  EXPECT_EQ(exits[1].field, 1);
  EXPECT_EQ(exits[2].field, 2);
  EXPECT_EQ(exits[3].field, 1);  // done leaves the field too
  for (const auto& e : exits) EXPECT_FALSE(e.modified);
}

struct MoveCase {
  const char* name;
  int from;
  pc::Key key;
  int to;
};

class Moves : public EntryFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Moves, KeyReachesField) {
  const MoveCase& c = GetParam();
  screen->SetCurrentField(c.from);
  backend.Key(c.key).Key(k::kEsc);
  RunScript();
  EXPECT_EQ(screen->CurrentField(), c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Moves,
    ::testing::Values(
        MoveCase{"Down", 1, k::kDown, 2}, MoveCase{"Enter", 1, k::kEnter, 2},
        MoveCase{"Tab", 1, k::kTab, 2}, MoveCase{"Up", 2, k::kUp, 1},
        MoveCase{"ShiftTab", 2, k::kShiftTab, 1}, MoveCase{"DownStopsAtLast", 4, k::kDown, 4},
        MoveCase{"UpStopsAtFirst", 0, k::kUp, 0}, MoveCase{"CtrlPgDnToLast", 0, k::kCtrlPgDn, 4},
        MoveCase{"CtrlPgUpToFirst", 4, k::kCtrlPgUp, 0},
        // A page is the window's 4 rows: from row 2 to the first field at row 6 or below.
        MoveCase{"PgDnByAPage", 0, k::kPgDn, 4}, MoveCase{"PgDnFromRow3", 1, k::kPgDn, 4},
        MoveCase{"PgUpByAPage", 4, k::kPgUp, 3}, MoveCase{"PgUpStopsAtFirst", 2, k::kPgUp, 0}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

struct DoneCase {
  const char* name;
  std::vector<pc::Key> keys;
};

class DoneKeys : public EntryFixture, public ::testing::WithParamInterface<DoneCase> {};

TEST_P(DoneKeys, EndTheRunKeepingTheTypedText) {
  backend.Type("x");
  for (pc::Key key : GetParam().keys) backend.Key(key);
  EXPECT_EQ(RunScript(), EntryCommand::kDone);
  EXPECT_EQ(screen->last_command(), EntryCommand::kDone);
  EXPECT_EQ(name, "Xabc");
  EXPECT_TRUE(exits.back().modified);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DoneKeys,
    ::testing::Values(DoneCase{"Esc", {k::kEsc}}, DoneCase{"CtrlEnter", {k::kCtrlEnter}},
                      DoneCase{"CtrlKCtrlD", {k::CtrlKey('K'), k::CtrlKey('D')}},
                      DoneCase{"CtrlKCtrlQ", {k::CtrlKey('K'), k::CtrlKey('Q')}},
                      DoneCase{"CtrlKD", {k::CtrlKey('K'), k::CharKey('d')}},
                      // Ctrl+K with another key is swallowed whole and the run goes on.
                      DoneCase{"CtrlKOtherThenEsc", {k::CtrlKey('K'), k::CharKey('x'), k::kEsc}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(EntryFixture, ScrollsToKeepTheCurrentFieldVisible) {
  screen->SetFieldEntryHook([](EntryScreen& s) {
    // Wherever the user goes, the field is on one of the window's inner rows.
    const int top = s.top_row();
    const int rows[] = {2, 3, 4, 5, 9};
    const int row = rows[s.CurrentField()];
    EXPECT_GE(row, top);
    EXPECT_LT(row, top + s.visible_rows());
  });
  backend.Key(k::kCtrlPgDn);
  backend.Key(k::kEsc);
  RunScript();
  // The last field brings the end of the page into view.
  EXPECT_EQ(screen->top_row(), 7);
  EXPECT_EQ(Window(),
            "╒═══════════════ Entry ════════════════╕\n"
            "│                                      ░\n"
            "│                                      ░\n"
            "│ Far       5                          ░\n"
            "│ End                                  ▓\n"
            "╘═════════════════ F1 ═════════════════╛");

  // Going back up one field scrolls just far enough to show it.
  backend.Key(k::kUp).Key(k::kEsc);
  RunScript();
  EXPECT_EQ(screen->top_row(), 5);
  EXPECT_EQ(headless::Row(pc.screen, 6, 12, 12), " Colour    R");
  // The first field shows the top of the page again.
  backend.Key(k::kCtrlPgUp).Key(k::kEsc);
  RunScript();
  EXPECT_EQ(screen->top_row(), 1);
  EXPECT_EQ(headless::Row(pc.screen, 6, 12, 9), " Settings");
}

TEST_F(EntryFixture, ClickOnChoiceStepsItAndCountsAsModified) {
  // Colour is on page row 5, out of view at first; bring it in with the row above.
  backend.Key(k::kDown).Key(k::kDown).Key(k::kDown);  // field 3, top row now 2
  backend.Key(k::kUp);                                // field 2, Colour still on screen
  backend.Click(9, 24);                               // Colour's field, second column
  backend.Key(k::kUp).Key(k::kEsc);
  RunScript();
  EXPECT_EQ(colour, 1);
  EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{3, 1}}));
  // Leaving the clicked field reports both the click and the change.
  auto it = std::find_if(exits.rbegin(), exits.rend(), [](const Exit& e) { return e.field == 3; });
  ASSERT_NE(it, exits.rend());
  EXPECT_TRUE(it->modified);
  EXPECT_TRUE(it->clicked);
  EXPECT_FALSE(backend.mouse_reporting());
}

TEST_F(EntryFixture, ClickMovesToOtherFieldsWithoutChangingThem) {
  backend.Click(9, 23);  // Size's field: page row 4 on screen row 9
  backend.Key(k::kEsc);
  RunScript();
  EXPECT_EQ(screen->CurrentField(), 2);
  EXPECT_EQ(size, 128);
  EXPECT_FALSE(exits.front().clicked);
  // Clicks on a label, on the frame or outside the window do nothing.
  backend.Click(7, 13).Click(5, 30).Click(2, 2).Key(k::kEsc);
  RunScript();
  EXPECT_EQ(screen->CurrentField(), 2);
}

TEST_F(EntryFixture, MouseReportingOnlyWhileRunning) {
  bool reporting_during_run = false;
  screen->SetFieldEntryHook(
      [&](EntryScreen&) { reporting_during_run = backend.mouse_reporting(); });
  backend.Key(k::kEsc);
  RunScript();
  EXPECT_TRUE(reporting_during_run);
  EXPECT_FALSE(backend.mouse_reporting());
  // Also when the run is cut short by an exception from below.
  EXPECT_THROW(screen->Run(), headless::ScriptExhausted);
  EXPECT_FALSE(backend.mouse_reporting());
}

TEST_F(EntryFixture, F1ShowsTheFieldsHelpTopic) {
  backend.Key(k::F(1)).Key(k::kDown).Key(k::kDown).Key(k::kDown).Key(k::F(1));  // Colour: no help
  backend.Key(k::kDown).Key(k::F(1)).Key(k::kEsc);
  RunScript();
  EXPECT_EQ(help_topics, (std::vector<int>{11, 15}));
}

TEST_F(EntryFixture, RedrawFieldShowsTheProgramsChange) {
  screen->SetFieldExitHook([this](EntryScreen& s) {
    if (s.CurrentField() == 1 && flag) {
      name = "CHANGED";
      s.RedrawField(0);
    }
  });
  backend.Key(k::kDown).Type("y").Key(k::kDown).Key(k::kEsc);
  RunScript();
  EXPECT_EQ(headless::Row(pc.screen, 7, 23, 8), "CHANGED ");
}

TEST_F(EntryFixture, LaterRunGoesOnWhereTheLastStopped) {
  backend.Key(k::kDown).Key(k::kDown).Key(k::kEsc);
  RunScript();
  backend.Type("50").Key(k::kEsc);
  RunScript();
  EXPECT_EQ(size, 50);
  screen->Erase();
  EXPECT_EQ(headless::Row(pc.screen, 5, 11, 40), std::string(40, ' '));
}

TEST(EntryScreenCreate, RefusesWindowsThatDoNotFit) {
  headless::HeadlessBackend backend;
  pc::Pc pc{backend};
  EXPECT_EQ(EntryScreen::Create(pc, {2, 4, 78, 26}, Palette{}, 30), nullptr);  // below row 25
  EXPECT_EQ(EntryScreen::Create(pc, {0, 4, 78, 17}, Palette{}, 30), nullptr);
  EXPECT_EQ(EntryScreen::Create(pc, {2, 4, 78, 5}, Palette{}, 30), nullptr);  // no inner row
  auto screen = EntryScreen::Create(pc, {2, 4, 20, 17}, Palette{}, 30);
  ASSERT_NE(screen, nullptr);
  auto get = [] { return std::int64_t{0}; };
  auto set = [](std::int64_t) {};
  EXPECT_EQ(screen->AddNumberField(31, 1, 2, 0, 9, get, set, 0), -1);  // below the page
  EXPECT_EQ(screen->AddNumberField(1, 16, 3, 0, 9, get, set, 0), -1);  // past the right edge
  EXPECT_EQ(screen->AddNumberField(1, 15, 3, 0, 9, get, set, 0), 0);
  EXPECT_EQ(screen->AddNumberField(2, 1, 2, 9, 0, get, set, 0), -1);  // empty range
}

TEST(EntryScreenRun, WithoutFieldsReportsAnError) {
  headless::HeadlessBackend backend;
  pc::Pc pc{backend};
  auto screen = EntryScreen::Create(pc, {2, 4, 40, 10}, Palette{}, 5);
  ASSERT_NE(screen, nullptr);
  int reported = 0;
  screen->SetErrorHook([&](int, std::string_view text) {
    ++reported;
    EXPECT_FALSE(text.empty());
  });
  EXPECT_EQ(screen->Run(), EntryCommand::kError);
  EXPECT_EQ(reported, 1);
}

}  // namespace
}  // namespace toolkit
