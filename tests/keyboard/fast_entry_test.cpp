/*
 * Drives the fast entry dialogue from queued keys and checks the screens it shows, the sequences
 * it stores and the changed marks. Each command is asked for its primary and then its secondary
 * key; Enter moves on and Esc ends the asking, after which one more key is awaited before the
 * dialogue returns. The rig keeps the screen as it stood at each wait, so screen n, counted from
 * 0, is what was shown after n keys had been read.
 */
#include "keyboard/fast_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keyboard_fixture.h"
#include "platform/headless/screen_dump.h"
#include "platform/pc/bios_keys.h"

namespace keyboard {
namespace {

namespace k = pc::keys;
using testing::Rig;

// Both ends are included. Line breaks go between rows and not after the last, so a blank row shows
// up as two breaks in a row.
std::string TrimmedRows(const pc::Screen& screen, int from, int to) {
  std::string rows;
  for (int row = from; row <= to; ++row) {
    if (row > from) rows += '\n';
    rows += headless::TrimmedRow(screen, row);
  }
  return rows;
}

class FastEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiseTable(table_);
    table_[0].primary.sequence = {0x13};
    table_[0].secondary.sequence = {0x00, 0x4B};
    table_[1].primary.sequence = {0x04};  // no secondary
    // Taken after the keys are set, so comparing with it later shows whether a run left the table
    // as loaded.
    loaded_ = table_;
  }
  // The whole input is queued first because RunFastEntry returns only after its closing wait. The
  // list must therefore include the key for that wait, and nothing may be left over.
  void Run(const std::vector<pc::Key>& keys) {
    for (const pc::Key& key : keys) rig_.backend.Key(key);
    RunFastEntry(rig_.layer, table_);
    EXPECT_EQ(rig_.backend.pending(), 0u);
  }
  const std::vector<pc::Screen>& Waits() const { return rig_.backend.screens_at_waits(); }

  Rig rig_;
  CommandTable table_;
  CommandTable loaded_;
};

TEST_F(FastEntryTest, ExplainsItselfAndAsksForThePrimaryFirst) {
  Run({k::kEsc, k::kSpace});
  const pc::Screen& first = Waits().front();
  EXPECT_EQ(headless::Row(first, 1, 70, 7), "Command");
  EXPECT_EQ(TrimmedRows(first, 2, 9),
            "Press <Enter> to accept default\n"
            "Press keys followed by <Enter> for new key sequence\n"
            "Press <Bksp> to back up one keystroke, C to Clear, R to Restore\n"
            "Press <ScrollLock> to toggle literal mode\n"
            "Press <Escape> to quit entering commands\n"
            "Random access editing is available when you are finished\n"
            "\n"
            "Character left            ( Primary ): <CtrlS>");
  // The field starts after the shown key padded to 18 and one blank.
  EXPECT_EQ(first.cursor_row(), 9);
  // The command name fills 26 columns, "( Primary ):" 12 and a blank 1, so the shown key starts at
  // column 40. Its 18 columns end at 57, column 58 is blank and the field begins at 59.
  EXPECT_EQ(first.cursor_col(), 59);
  EXPECT_EQ(first.At(9, 59).attr, kColourAttributes.editing);
  EXPECT_EQ(first.At(9, 79).attr, kColourAttributes.editing);
  EXPECT_EQ(headless::TrimmedRow(Waits().back(), 11),
            "Press a key to invoke full screen key editor");
  EXPECT_EQ(table_, loaded_);
}

TEST_F(FastEntryTest, EnterKeepsTypedKeysReplaceEscEndsAtOnce) {
  struct Case {
    const char* what;
    std::vector<pc::Key> keys;  // a key for the closing wait follows
    KeySequence primary0, secondary0, primary1, secondary1;
    bool primary0_changed, secondary0_changed;
  };
  const KeySequence s{0x13}, lft{0x00, 0x4B}, d{0x04};
  // In the first case Enter leaves 0x13 alone, Ctrl+Q and Enter replace the secondary, and Esc
  // falls on command 1's primary. In the second, two keystrokes make three bytes, since F1 adds
  // 0x00 and 0x3B, and Esc accepts them without an Enter.
  const Case cases[] = {
      {"Enter keeps, a typed key replaces, Esc ends before the next prompt",
       {k::kEnter, k::CtrlKey('Q'), k::kEnter, k::kEsc},
       s,
       {0x11},
       d,
       {},
       false,
       true},
      {"keys typed before Esc are taken and nothing more is asked",
       {k::CtrlKey('A'), k::F(1), k::kEsc},
       {0x01, 0x00, 0x3B},
       lft,
       d,
       {},
       true,
       false},
      {"Enter at both prompts of a command without a secondary",
       {k::kEnter, k::kEnter, k::kEnter, k::kEnter, k::kEsc},
       s,
       lft,
       d,
       {},
       false,
       false},
      {"the field starts empty, so typing the present key again counts as a change",
       {k::CtrlKey('S'), k::kEnter, k::kEsc},
       s,
       lft,
       d,
       {},
       true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    // Each case edits its own copy, so a replaced key doesn't reach the next case.
    CommandTable table = loaded_;
    for (const pc::Key& key : c.keys) rig.backend.Key(key);
    rig.backend.Key(k::kSpace);
    RunFastEntry(rig.layer, table);
    EXPECT_EQ(rig.backend.pending(), 0u);
    EXPECT_EQ(table[0].primary.sequence, c.primary0);
    EXPECT_EQ(table[0].secondary.sequence, c.secondary0);
    EXPECT_EQ(table[1].primary.sequence, c.primary1);
    EXPECT_EQ(table[1].secondary.sequence, c.secondary1);
    EXPECT_EQ(table[0].primary.changed, c.primary0_changed);
    EXPECT_EQ(table[0].secondary.changed, c.secondary0_changed);
    EXPECT_FALSE(table[1].primary.changed || table[1].secondary.changed);
  }
}

TEST_F(FastEntryTest, ACapturedKeyShowsInTheChangedAttribute) {
  // Taking a new key drops the old conflict mark, which belonged to the replaced sequence.
  table_[0].primary.conflict = true;
  Run({k::CtrlKey('A'), k::kEnter, k::kEsc, k::kSpace});
  EXPECT_FALSE(table_[0].primary.conflict);
  // Screen 0 shows the empty field, screen 1 the typed Ctrl+A, and screen 2 the secondary prompt
  // after Enter, with the captured key still standing in the row above.
  const pc::Screen& second = Waits().at(2);
  EXPECT_EQ(headless::Row(second, 9, 59, 7), "<CtrlA>");
  EXPECT_EQ(second.At(9, 59).attr, kColourAttributes.changed);
  EXPECT_EQ(headless::TrimmedRow(second, 10), "Character left            (Secondary): <Lft>");
}

TEST_F(FastEntryTest, WalksEveryCommandSkippingTheRules) {
  // 16 commands before the first rule: 32 Enters, then the 17th is "Go to line".
  std::vector<pc::Key> keys(32, k::kEnter);
  keys.push_back(k::kEsc);
  keys.push_back(k::kSpace);
  Run(keys);
  const pc::Screen& at_esc = Waits().at(32);
  // The row is taken from the cursor because the prompts began on row 9 and 32 of them have
  // scrolled the screen.
  EXPECT_EQ(headless::TrimmedRow(at_esc, at_esc.cursor_row()),
            "Go to line                ( Primary ):");
  EXPECT_EQ(table_, loaded_);
}

TEST_F(FastEntryTest, AllCommandsAskedThenTheEditorIsAnnounced) {
  // 216 commands with two prompts each take 432 Enters. The asking then ends by itself, so just
  // the closing key follows and no Esc.
  std::vector<pc::Key> keys(216 * 2, k::kEnter);
  keys.push_back(k::kSpace);
  Run(keys);
  EXPECT_EQ(headless::TrimmedRow(Waits().back(), 25),
            "Press a key to invoke full screen key editor");
  EXPECT_EQ(table_, loaded_);
}

TEST_F(FastEntryTest, ALongKeyTextPushesTheFieldButItStaysOnItsRow) {
  table_[0].primary.sequence = {0x00, 0x76, 0x00, 0x76, 0x00, 0x76};
  Run({k::kEsc, k::kSpace});
  const pc::Screen& first = Waits().front();
  EXPECT_EQ(headless::TrimmedRow(first, 9),
            "Character left            ( Primary ): <CtrlPgDn><CtrlPgDn><CtrlPgDn>");
  // Three texts of 10 characters fill columns 40 to 69, past the padding of 18; after one blank
  // the field starts at 71. It is then cut at column 80, and equal attributes on rows 10 and 11
  // show that its colour didn't run over.
  EXPECT_EQ(first.cursor_col(), 71);
  EXPECT_EQ(first.At(9, 80).attr, kColourAttributes.editing);
  EXPECT_EQ(headless::TrimmedRow(first, 10), "");
  EXPECT_EQ(first.At(10, 1).attr, first.At(11, 1).attr);
}

}  // namespace
}  // namespace keyboard
