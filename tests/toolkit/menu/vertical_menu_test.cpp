/*
 * Runs a vertical menu against scripted keys and checks the result of Run, the order of
 * highlights, the help topics asked for and the drawn frame. Keys are queued on the backend first,
 * then Run consumes them until one of them ends the menu. Hooks set by MenuRun record what the
 * menu reports in between.
 */
#include "platform/toolkit/vertical_menu.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"
#include "platform/headless/screen_dump.h"
#include "platform/pc/bios_keys.h"

namespace {

using pc::keys::kDown;
using pc::keys::kEnter;
using pc::keys::kEsc;
using pc::keys::kUp;
using Command = toolkit::MenuResult::Command;

// Codes are not positions: Quit is fourth but has code 8. Store is disabled, so that moves between
// Load and Colors have something to skip.
std::vector<toolkit::MenuItem> Items() {
  return {{1, "Load", 301, true},
          {2, "Store", 302, false},
          {3, "Colors", 303, true},
          {8, "Quit", 308, true}};
}

struct MenuRun {
  headless::HeadlessBackend backend;
  pc::Pc machine{backend};
  toolkit::VerticalMenu menu{31, 9, 47, toolkit::Palette{}, Items()};
  std::vector<int> highlights;
  std::vector<int> help_topics;
  MenuRun() {
    // Both hooks capture this, so a MenuRun must stay where it was built and not be copied or
    // moved.
    menu.SetHighlightHook([this](const toolkit::MenuItem& i) { highlights.push_back(i.code); });
    menu.SetHelpHook([this](int topic) { help_topics.push_back(topic); });
  }
};

TEST(VerticalMenu, DisabledItemsAreSkippedByArrowsAndHotKeys) {
  MenuRun r;
  r.backend.Key(kDown).Type("s").Key(kUp).Key(kUp).Key(kEnter);
  toolkit::MenuResult result = r.menu.Run(r.machine);
  EXPECT_EQ(result.command, Command::kSelected);
  EXPECT_EQ(result.code, 8);  // Load, Colors, (s ignored), Load, Quit (wraps)
  // The leading 1 is Load, reported when the menu starts and before any key has moved the
  // highlight.
  EXPECT_EQ(r.highlights, (std::vector<int>{1, 3, 1, 8}));
}

TEST(VerticalMenu, HotKeysInEitherCaseChooseAtOnce) {
  for (char c : {'c', 'C'}) {
    MenuRun r;
    // No Enter is queued: the letter alone has to end Run.
    r.backend.Type(std::string(1, c));
    toolkit::MenuResult result = r.menu.Run(r.machine);
    EXPECT_EQ(result.code, 3);
    EXPECT_EQ(r.menu.highlighted_code(), 3);
  }
}

TEST(VerticalMenu, EscAndHelp) {
  MenuRun r;
  r.backend.Key(pc::keys::F(1)).Key(kDown).Key(pc::keys::F(1)).Key(kEsc);
  EXPECT_EQ(r.menu.Run(r.machine).command, Command::kEscape);
  // Down passes over Store, so the second F1 asks for topic 303 and not 302.
  EXPECT_EQ(r.help_topics, (std::vector<int>{301, 303}));
}

TEST(VerticalMenu, DisablingTheHighlightedItemMovesToTheNextEnabledOne) {
  MenuRun r;
  r.menu.SetEnabled(1, false);
  // Store comes next but is still disabled, so the highlight goes on to Colors. Once Store is
  // enabled, Up from Colors reaches it.
  EXPECT_EQ(r.menu.highlighted_code(), 3);
  r.menu.SetEnabled(2, true);
  r.backend.Key(kUp).Key(kEnter);
  EXPECT_EQ(r.menu.Run(r.machine).code, 2);
}

TEST(VerticalMenu, DrawsFramedItemsWithTheHighlightAndDimmedDisabledOnes) {
  MenuRun r;
  r.backend.Key(kEsc);
  r.menu.Run(r.machine);
  const pc::Screen& s = r.backend.last_wait();
  EXPECT_EQ(headless::Rows(s, 9, 14, 31, 17),
            "╒═══════════════╕\n"
            "│ Load          │\n"
            "│ Store         │\n"
            "│ Colors        │\n"
            "│ Quit          │\n"
            "╘═══════════════╛");
  toolkit::Palette p;
  // Column 40 is beyond the word Load, which shows that the highlight fills the row.
  EXPECT_EQ(s.At(10, 40).attr, p.select);
  // Column 33 holds the S of Store; a disabled item's first letter does not get the hot attribute.
  EXPECT_EQ(s.At(11, 33).attr, p.disabled);
  EXPECT_EQ(s.At(12, 33).attr, p.hot);  // the hot letter of Colors
  EXPECT_EQ(s.At(12, 34).attr, p.body);
  r.menu.Erase(r.machine.screen);
  EXPECT_EQ(headless::TrimmedRow(r.machine.screen, 10), "");
}

TEST(VerticalMenu, NoEnabledItemIsAnError) {
  headless::HeadlessBackend b;
  pc::Pc machine(b);
  // The sole item is disabled, so Run has nothing to highlight and no key is queued for it.
  toolkit::VerticalMenu menu(1, 1, 10, {}, {{1, "Only", 0, false}});
  std::string error;
  menu.SetErrorHook([&](int, std::string_view text) { error = text; });
  EXPECT_EQ(menu.Run(machine).command, Command::kError);
  EXPECT_FALSE(error.empty());
}

}  // namespace
