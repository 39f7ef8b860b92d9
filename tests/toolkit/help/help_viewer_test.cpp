/*
 * Drives the help viewer with a script of keys and checks the screens recorded whenever it waited
 * for one. Keys must be queued before ShowTopic, which returns once the script has led it out,
 * normally by Esc. Wait(0) is the screen before the first key and Wait(n) the one after n keys, so
 * the indexes in a test follow from its script. The fixture covers the screen with a known
 * background first, which lets tests see both the window's edges and what is put back afterwards.
 */
#include "platform/toolkit/help_viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/headless/screen_dump.h"
#include "platform/pc/bios_keys.h"
#include "platform/toolkit/help_index.h"
#include "tests/toolkit/help/help_fixture.h"

namespace {

namespace keys = pc::keys;

// Distinct attributes, so that every role can be told on the screen.
constexpr toolkit::Palette kPalette{.frame = 0x1F,
                                    .body = 0x17,
                                    .title = 0x1E,
                                    .select = 0x70,
                                    .disabled = 0x18,
                                    .hot = 0x1B,
                                    .field = 0x1A};

// Box-drawing characters take several bytes in UTF-8, so std::string(n, c) cannot repeat them. A
// count of zero or less gives an empty string.
std::string Rep(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Makes 12 topics: 10, 11 and 20 to 29. Topic 10 is longer than the window's 9 text rows and the
// index has more entries than that too, so both have to scroll. The paging and index tests depend
// on these counts.
std::string Source() {
  std::string source = "@topic 10 Twenty lines\n";
  for (int i = 1; i <= 20; ++i) source += "| line " + std::to_string(i) + "\n";
  source += "@topic 11 Short\nShort text with {key}F1{/key} and see {see 10}Twenty lines{/see}.\n";
  for (int i = 20; i <= 29; ++i) {
    source += "@topic " + std::to_string(i) + " Topic " + std::to_string(i) + "\ntext\n";
  }
  return source;
}

class HelpViewerRun : public ::testing::Test {
 protected:
  HelpViewerRun() {
    EXPECT_EQ(file_.Load(CompileHelp(Source())), 0);
    // Something to cover: the light-shade desktop and a line of text in the way.
    machine_.screen.Fill(machine_.screen.Whole(), 0xB1, 0x07);
    // The text starts at column 5 and the window at column 9, so "text" stays visible in columns 5
    // to 8 while the rest is covered.
    machine_.screen.Write(12, 5, "text under the help window", 0x4E);
    // A position and shape that the viewer would hardly leave by chance, for the test that they
    // are put back.
    machine_.screen.SetCursor(20, 7);
    machine_.screen.SetCursorShape(pc::CursorShape::kInsert);
  }
  void Show(int topic) { viewer_.ShowTopic(machine_, topic); }
  // at() throws when there were fewer waits than the test assumes, rather than reading past the
  // end.
  const pc::Screen& Wait(std::size_t n) const { return backend_.screens_at_waits().at(n); }
  // The numbers are row, first column and width: 64 cells from column 9 reach column 72, both
  // borders included.
  static std::string Header(const pc::Screen& s) { return headless::Row(s, 8, 9, 64); }
  static std::string Footer(const pc::Screen& s) { return headless::Row(s, 18, 9, 64); }
  // The text cells of a row of the window.
  static std::string Text(const pc::Screen& s, int row) { return headless::Row(s, row, 11, 60); }
  // The row of the scroll bar's slider, 0 when there is none.
  static int Slider(const pc::Screen& s) {
    for (int row = 9; row <= 17; ++row) {
      // 0xB2 is the code page 437 character that the expected rows spell as "▓". Column 72 is the
      // right border, which doubles as the scroll bar.
      if (s.At(row, 72).ch == 0xB2) return row;
    }
    return 0;
  }

  headless::HeadlessBackend backend_;
  pc::Pc machine_{backend_};
  toolkit::HelpFile file_;
  // Built before the constructor body loads file_, so the viewer has to see contents that were
  // loaded after it was made.
  toolkit::HelpViewer viewer_{file_, kPalette};
};

TEST_F(HelpViewerRun, ShowsTheTopicInItsWindowAtRows8To18Columns9To72) {
  backend_.Key(keys::kEsc);
  Show(11);
  const pc::Screen& s = Wait(0);
  const std::string blank_row = "│" + std::string(62, ' ') + "░";
  // The text takes 40 cells; with the border, one blank, 21 spaces and the scroll bar that makes
  // 64. The title " Short " leaves 55 cells of border, and the odd one goes to the right: 27 and
  // 28.
  const std::string expected = "╒" + Rep("═", 62) + "╕\n" + "│ " +
                               "Short text with F1 and see Twenty lines." + std::string(21, ' ') +
                               "▓\n" + Rep(blank_row + "\n", 8) + "╘" + Rep("═", 27) + " Short " +
                               Rep("═", 28) + "╛";
  EXPECT_EQ(headless::Rows(s, 8, 18, 9, 64), expected);
  // Just outside, the desktop is untouched.
  EXPECT_EQ(headless::Row(s, 7, 9, 64), Rep("▒", 64));
  EXPECT_EQ(s.At(12, 8).ch, 't');  // the text in the way, left of the window
  EXPECT_EQ(s.At(12, 73).ch, 0xB1);
  // Body, key and cross reference attributes.
  EXPECT_EQ(headless::Attributes(s, 9, 11, 1), "17");
  // Text starts at column 11. "F1" follows 16 characters, so it is at column 27, and "Twenty
  // lines" follows 27, so it is at 38. The thirteenth cell checked is the full stop, back in the
  // body attribute.
  EXPECT_EQ(headless::Attributes(s, 9, 27, 2), "1B 1B");
  EXPECT_EQ(headless::Attributes(s, 9, 38, 13), Rep("1A ", 12) + "17");
  EXPECT_EQ(s.cursor_shape(), pc::CursorShape::kHidden);
}

TEST_F(HelpViewerRun, HeaderAndSliderFollowThePaging) {
  const pc::Key script[] = {keys::kPgDn, keys::kPgDn, keys::kDown, keys::kUp,
                            keys::kHome, keys::kEnd,  keys::kUp,   keys::kEsc};
  for (pc::Key k : script) backend_.Key(k);
  Show(10);
  // 20 lines in 9 rows: the top line goes from 0 to 11.
  const std::string down = "╒" + Rep("═", 23) + " PgDn for more " + Rep("═", 24) + "╕";
  const std::string both = "╒" + Rep("═", 21) + " PgUp/PgDn for more " + Rep("═", 21) + "╕";
  const std::string up = "╒" + Rep("═", 23) + " PgUp for more " + Rep("═", 24) + "╕";
  const struct {
    const std::string& header;
    int first_line;
    int slider;
  } expected[] = {
      {down, 1, 9},    // start
      {both, 10, 15},  // PgDn: top 9
      {up, 12, 17},    // PgDn: as far as it goes, top 11
      {up, 12, 17},    // Down at the end: nothing moves
      {both, 11, 16},  // Up: top 10
      {down, 1, 9},    // Home
      {up, 12, 17},    // End
      {both, 11, 16},  // Up
  };
  // One wait per key, Esc included. A mismatch stops the test here, before the loop asks for a
  // screen that was not recorded.
  ASSERT_EQ(backend_.screens_at_waits().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const pc::Screen& s = Wait(i);
    EXPECT_EQ(Header(s), expected[i].header) << "wait " << i;
    std::string first = "line " + std::to_string(expected[i].first_line);
    EXPECT_EQ(Text(s, 9), first + std::string(60 - first.size(), ' ')) << "wait " << i;
    EXPECT_EQ(Slider(s), expected[i].slider) << "wait " << i;
  }
}

TEST_F(HelpViewerRun, EscPutsBackTheScreenAndTheCursorExactly) {
  const pc::SavedRect before = machine_.screen.Save(machine_.screen.Whole());
  // Goes through paging, the index and a second topic before leaving, so the restored screen must
  // be the one from before the viewer opened and not one saved on the way.
  backend_.Key(keys::kPgDn).Key(keys::F(1)).Key(keys::kDown).Key(keys::kEnter).Key(keys::kEsc);
  Show(10);
  EXPECT_EQ(machine_.screen.Save(machine_.screen.Whole()).cells, before.cells);
  EXPECT_EQ(machine_.screen.cursor_row(), 20);
  EXPECT_EQ(machine_.screen.cursor_col(), 7);
  EXPECT_EQ(machine_.screen.cursor_shape(), pc::CursorShape::kInsert);
}

TEST_F(HelpViewerRun, TopicZeroShowsNothingAndReadsNoKey) {
  const pc::SavedRect before = machine_.screen.Save(machine_.screen.Whole());
  Show(0);  // an empty script: any key read would throw
  EXPECT_TRUE(backend_.screens_at_waits().empty());
  EXPECT_EQ(machine_.screen.Save(machine_.screen.Whole()).cells, before.cells);
}

TEST_F(HelpViewerRun, AnUnknownTopicSaysSo) {
  backend_.Key(keys::kEsc);
  Show(77);
  EXPECT_EQ(Text(Wait(0), 9), "No help for this item" + std::string(39, ' '));
  // With no topic there is no title either, so the bottom border runs unbroken.
  EXPECT_EQ(Footer(Wait(0)), "╘" + Rep("═", 62) + "╛");
}

TEST_F(HelpViewerRun, TheIndexListsTitlesWithArrowsForMore) {
  // From topic 10 (first entry): F1, Down x 9 (scrolls), End, Esc back, Esc out.
  backend_.Key(keys::F(1));
  for (int i = 0; i < 9; ++i) backend_.Key(keys::kDown);
  backend_.Key(keys::kEnd).Key(keys::kEsc).Key(keys::kEsc);
  Show(10);
  const std::string title = "╒" + Rep("═", 22) + " Help Topic Index " + Rep("═", 22) + "╕";
  // Wait(0) is still the topic; F1 brings up the index for Wait(1). The nine Downs fill waits 2 to
  // 10, End gives 11 and the first Esc 12.
  const pc::Screen& first = Wait(1);
  EXPECT_EQ(Header(first), title);
  EXPECT_EQ(Footer(first), "╘" + Rep("═", 25) + " ↓ for more " + Rep("═", 25) + "╛");
  EXPECT_EQ(headless::Row(first, 9, 9, 64), "│ Twenty lines" + std::string(49, ' ') + "▓");
  EXPECT_EQ(headless::Attributes(first, 9, 10, 1), "70");  // the current topic is highlighted
  EXPECT_EQ(headless::Row(first, 10, 11, 5), "Short");
  // Nine entries fit, and the ninth is Topic 26, after topics 10, 11 and 20 to 25.
  EXPECT_EQ(headless::Row(first, 17, 11, 8), "Topic 26");
  // Nine steps down: the tenth of 12 entries on the bottom row, more both ways.
  const pc::Screen& scrolled = Wait(10);
  EXPECT_EQ(Footer(scrolled), "╘" + Rep("═", 24) + " ↑↓ for more " + Rep("═", 25) + "╛");
  EXPECT_EQ(headless::Row(scrolled, 17, 11, 8), "Topic 27");
  // The list moved by a single entry: the first one is gone and the second is now on top.
  EXPECT_EQ(headless::Row(scrolled, 9, 11, 5), "Short");
  // The highlight covers all 62 cells between the borders, not just the title.
  EXPECT_EQ(headless::Attributes(scrolled, 17, 10, 62), Rep("70 ", 61) + "70");
  const pc::Screen& at_end = Wait(11);
  EXPECT_EQ(Footer(at_end), "╘" + Rep("═", 25) + " ↑ for more " + Rep("═", 25) + "╛");
  EXPECT_EQ(headless::Row(at_end, 17, 11, 8), "Topic 29");
  EXPECT_EQ(Slider(at_end), 17);
  // Esc goes back to the topic as it was.
  EXPECT_EQ(Text(Wait(12), 9), "line 1" + std::string(54, ' '));
  EXPECT_EQ(Footer(Wait(12)), "╘" + Rep("═", 24) + " Twenty lines " + Rep("═", 24) + "╛");
}

TEST_F(HelpViewerRun, ChoosingFromTheIndexShowsThatTopic) {
  backend_.Key(keys::F(1)).Key(keys::kDown).Key(keys::kEnter).Key(keys::kEsc);
  Show(10);
  const pc::Screen& chosen = Wait(3);
  EXPECT_EQ(Footer(chosen), "╘" + Rep("═", 27) + " Short " + Rep("═", 28) + "╛");
  EXPECT_EQ(headless::Row(chosen, 9, 11, 16), "Short text with ");
  // Nothing is left in the script, so one Esc was enough: it leaves from the chosen topic instead
  // of returning to the index.
  EXPECT_EQ(backend_.pending(), 0u);
}

TEST_F(HelpViewerRun, CrossReferencesAreFollowedAndBacktracked) {
  backend_
      .Key(keys::kEnter)      // nothing selected yet: nothing happens
      .Key(keys::kTab)        // selects "Twenty lines"
      .Key(keys::kEnter)      // follows it
      .Key(keys::kBackspace)  // back to "Short"
      .Key(keys::kEsc);
  Show(11);
  EXPECT_EQ(Footer(Wait(1)), Footer(Wait(0)));
  // The reference still has the field attribute after the first Enter; Tab is what turns it to the
  // select attribute.
  EXPECT_EQ(headless::Attributes(Wait(1), 9, 38, 1), "1A");
  EXPECT_EQ(headless::Attributes(Wait(2), 9, 38, 12), Rep("70 ", 11) + "70");
  EXPECT_EQ(Text(Wait(3), 9), "line 1" + std::string(54, ' '));
  EXPECT_EQ(headless::Row(Wait(4), 9, 11, 5), "Short");
}

TEST_F(HelpViewerRun, AReferenceScrolledOutOfSightIsNotFollowed) {
  toolkit::HelpFile file;
  // The topic has 11 lines: the reference, 9 empty ones and "end". PgDn can move the top by 2 at
  // most, which puts "end" on row 17 and the selected reference above the window.
  ASSERT_EQ(file.Load(CompileHelp("@topic 1 Long\nSee {see 2}two{/see}.\n" + Rep("|\n", 9) +
                                  "| end\n@topic 2 Two\ntext\n")),
            0);
  toolkit::HelpViewer viewer(file, kPalette);
  backend_.Key(keys::kTab).Key(keys::kPgDn).Key(keys::kEnter).Key(keys::kEsc);
  viewer.ShowTopic(machine_, 1);
  // Following the reference would have changed the title in the footer from Long to Two.
  EXPECT_EQ(Footer(Wait(3)), Footer(Wait(0)));
  EXPECT_EQ(headless::Row(Wait(3), 17, 11, 3), "end");
}

// A file written by other means may hold longer lines than the window.
TEST_F(HelpViewerRun, ALineWiderThanTheWindowIsCutAtItsEdge) {
  // Filled in by hand and passed straight to WriteHelpFile, so the compiler has no part in how
  // long the line is.
  help_compiler::CompiledTopic wide;
  wide.number = 1;
  wide.title = "Wide";
  wide.lines = {std::string(70, 'x')};
  toolkit::HelpFile file;
  ASSERT_EQ(file.Load(help_compiler::WriteHelpFile({wide})), 0);
  toolkit::HelpViewer viewer(file, kPalette);
  backend_.Key(keys::kEsc);
  viewer.ShowTopic(machine_, 1);
  // Of the 70 characters 60 are shown; the blank before the scroll bar and the bar itself must
  // survive.
  EXPECT_EQ(headless::Row(Wait(0), 9, 9, 64), "│ " + std::string(60, 'x') + " ▓");
}

}  // namespace
