/*
 * Pins down when two key sequences clash and what CheckConflicts does with a command table. The
 * fixture tests load cells through Set, run the check once on a headless rig and read the marks
 * back from the same table, since the check edits it in place. A result of true means that no
 * changed cell clashes with another command; false goes with a conflict mark on both cells
 * involved.
 */
#include "reader/conflict_check.h"

#include <gtest/gtest.h>

#include <vector>

#include "keyboard/conflict_prompt.h"
#include "keyboard_fixture.h"
#include "platform/headless/screen_dump.h"

namespace keyboard {
namespace {

using testing::Rig;

TEST(SequencesCollideTest, PrefixOrEqualNonEmpty) {
  struct Case {
    KeySequence a;
    KeySequence b;
    bool collide;
  };
  // Two sequences collide when one equals the start of the other, in either order. {0x0B} is the
  // start of {0x0B, 0x02}, but {0x00, 0x3B} and {0x00, 0x3C} share just their leading 0. An empty
  // sequence collides with nothing, not even another empty one, or unbound cells would clash with
  // each other.
  const Case cases[] = {
      {{0x0B}, {0x0B, 0x02}, true},
      {{0x0B, 0x02}, {0x0B}, true},
      {{0x0B, 0x02}, {0x0B, 0x02}, true},
      {{0x0B, 0x02}, {0x0B, 0x03}, false},
      {{0x00, 0x3B}, {0x00, 0x3C}, false},
      {{}, {0x0B}, false},
      {{}, {}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SequencesCollide(c.a, c.b), c.collide)
        << c.a.size() << " and " << c.b.size() << " bytes";
  }
}

class ConflictCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { InitialiseTable(table_); }
  // Leaves the conflict marks as they are, so a test that needs an old mark sets it by hand.
  void Set(std::uint8_t code, KeySequence primary, KeySequence secondary = {},
           bool primary_changed = false, bool secondary_changed = false) {
    table_[code].primary.sequence = primary;
    table_[code].primary.changed = primary_changed;
    table_[code].secondary.sequence = secondary;
    table_[code].secondary.changed = secondary_changed;
  }
  Rig rig_;
  CommandTable table_;
};

TEST_F(ConflictCheckTest, NewPrefixOfAnUnchangedKeyMarksBothCells) {
  Set(52, {0x0B, 0x02}, {0x00, 0x41});   // Begin block, unchanged
  Set(37, {0x0C}, {0x0B}, false, true);  // Find next: a new secondary Ctrl+K
  EXPECT_FALSE(CheckConflicts(rig_.layer, table_));
  EXPECT_TRUE(table_[37].secondary.conflict);
  EXPECT_TRUE(table_[52].primary.conflict);
  EXPECT_FALSE(table_[37].primary.conflict);
  EXPECT_FALSE(table_[52].secondary.conflict);
  // The clash is reported through the result and the marks; row 1 of the screen stays blank.
  EXPECT_EQ(headless::TrimmedRow(rig_.pc.screen, 1), "");
}

// Two separate clashes sit in one table, 53 with 60 and 220 with 5, so all four marks appear only
// if the check goes on after finding the first.
TEST_F(ConflictCheckTest, LongerNewKeyUnderAnUnchangedPrefixCollidesToo) {
  Set(53, {0x0B}, {});                              // unchanged Ctrl+K
  Set(60, {0x0B, 0x0A}, {}, true, false);           // new Ctrl+K Ctrl+J
  Set(220, {0x00, 0x14}, {});                       // not shown, still takes part
  Set(5, {0x18}, {0x00, 0x14, 0x31}, false, true);  // new, under 220's key
  EXPECT_FALSE(CheckConflicts(rig_.layer, table_));
  EXPECT_TRUE(table_[53].primary.conflict);
  EXPECT_TRUE(table_[60].primary.conflict);
  EXPECT_TRUE(table_[220].primary.conflict);
  EXPECT_TRUE(table_[5].secondary.conflict);
  EXPECT_FALSE(table_[5].primary.conflict);
}

TEST_F(ConflictCheckTest, UnchangedCommandsAreNeverTestedAgainstEachOther) {
  Set(0, {0x13}, {});
  Set(1, {0x13, 0x01}, {});  // collides with 0, but neither was changed
  // 0x01 is also the second byte of command 1's key, but a match must begin at the first byte, so
  // this changed cell clashes with nothing.
  Set(2, {0x01}, {}, true);
  EXPECT_TRUE(CheckConflicts(rig_.layer, table_));
  EXPECT_FALSE(table_[0].primary.conflict);
  EXPECT_FALSE(table_[1].primary.conflict);
}

TEST_F(ConflictCheckTest, ChangedPrimaryEqualToItsSecondaryKeepsOnlyThePrimary) {
  Set(4, {0x05}, {0x05}, true, true);
  EXPECT_TRUE(CheckConflicts(rig_.layer, table_));
  EXPECT_EQ(table_[4].primary.sequence, (KeySequence{0x05}));
  EXPECT_TRUE(table_[4].primary.changed);
  // A duplicate inside one command is settled by emptying the secondary, not by marking a
  // conflict, which is why the result is still true.
  EXPECT_TRUE(table_[4].secondary.sequence.empty());
  // Emptied, so the help file's secondary places must be rewritten.
  EXPECT_TRUE(table_[4].secondary.changed);
  EXPECT_FALSE(table_[4].secondary.conflict);
}

TEST_F(ConflictCheckTest, EmptiedSecondaryOfACommandWithoutPrimaryKeepsItsMark) {
  Set(4, {}, {}, false, true);
  // Both cells are empty and so equal, yet the secondary's changed mark must survive: it is what
  // gets the emptied cell written to the help file.
  EXPECT_TRUE(CheckConflicts(rig_.layer, table_));
  EXPECT_TRUE(table_[4].secondary.changed);
}

TEST_F(ConflictCheckTest, OldMarksAreClearedBeforeTheCheck) {
  Set(6, {0x17}, {}, true);
  table_[6].primary.conflict = true;
  table_[7].secondary.conflict = true;
  EXPECT_TRUE(CheckConflicts(rig_.layer, table_));
  EXPECT_FALSE(table_[6].primary.conflict);
  EXPECT_FALSE(table_[7].secondary.conflict);
}

TEST_F(ConflictCheckTest, CodesUpTo252TakePartAnd254DoesNot) {
  // 252 and 254 hold the same key and would clash if 254 were compared; the false result comes
  // from 251, whose key starts with 252's.
  Set(252, {0x0A}, {}, true);
  Set(251, {0x0A, 0x01}, {});
  Set(254, {0x0A}, {});  // never written back, so never in the way
  EXPECT_FALSE(CheckConflicts(rig_.layer, table_));
  EXPECT_TRUE(table_[251].primary.conflict);
  EXPECT_TRUE(table_[252].primary.conflict);
  EXPECT_FALSE(table_[254].primary.conflict);
}

}  // namespace
}  // namespace keyboard
