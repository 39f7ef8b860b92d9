/*
 * Checks the options screen at two levels. The first tests call the option table functions
 * directly on a record, covering row numbering, choice stepping and value text. The later ones
 * queue a key script on the headless backend, let EditOptions use it up, and then compare the
 * record, the pending flag and the screens captured at each wait for a key. A script has to be
 * complete before Run() and has to end with Esc. Field numbers count options only, while row
 * numbers count page lines including headings and gaps, so tests name a row and convert it with
 * FieldOf.
 */
#include "installer/options/options_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installer/core/status_line.h"
#include "reader/main_record.h"
#include "reader/option_table.h"
#include "reader/record_bytes.h"
#include "tests/installer/options/options_fixture.h"

namespace installer {
namespace {

namespace k = pc::keys;

// A row that holds no option gives -1, and GoTo(-1) presses nothing. A wrong row in a test
// therefore leaves the script on the first option instead of failing here.
int FieldOf(int row) { return FieldNumberOfRow(row); }

// Here n counts copies, not bytes. The box-drawing characters take several bytes each in UTF-8, so
// std::string(n, c) cannot build these lines. Zero or a negative n gives an empty string.
std::string Repeat(const char* s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// ---- The page rows of the options ----

TEST(OptionRows, MapBothWaysAndLeaveGapsEmpty) {
  // Pairs of field number and page row, mostly taken at the edges of the option groups. Three rows
  // without options lie between two groups, so the distance between the numbers grows by 3 at
  // each: field 33 is row 36 (3 apart), but field 34 is row 40 (6 apart), and the last field, 71,
  // is row 86 (15 apart).
  const std::pair<int, int> field_rows[] = {{0, 3},   {33, 36}, {34, 40}, {41, 47}, {42, 51},
                                            {52, 61}, {53, 65}, {65, 77}, {66, 81}, {71, 86}};
  for (const auto& [field, row] : field_rows) {
    EXPECT_EQ(OptionRowOf(field), row) << field;
    EXPECT_EQ(FieldNumberOfRow(row), field) << row;
  }
  // Every row of the page outside the groups: the lines before the first option, the three-row
  // gaps and the lines after the last option, plus row 0, which lies before the page.
  for (int row : {0, 1, 2, 37, 38, 39, 48, 49, 50, 62, 63, 64, 78, 79, 80, 87, 88, 89}) {
    EXPECT_EQ(FieldNumberOfRow(row), -1) << row;
  }
  // Valid field numbers run from 0 to 71, so these are the nearest values outside on either side.
  EXPECT_EQ(OptionRowOf(-1), -1);
  EXPECT_EQ(OptionRowOf(72), -1);
}

// ---- Choices ----

struct WrapCase {
  int row;
  // The raw byte put in the record before the call. It need not be a code the option knows.
  int code;
  // +1 for the next choice, -1 for the previous one, 0 to read the name without changing the code.
  int step;
  const char* shown;
  int code_after;
};

class ChoiceWrap : public ::testing::TestWithParam<WrapCase> {};

// ChoiceText both steps the stored code and returns the name of the resulting code, so one call is
// checked for its text and for its effect on the record.
TEST_P(ChoiceWrap, StepsAndWraps) {
  const WrapCase& c = GetParam();
  MainAreaRecord rec = DefaultMainRecord();
  // The result of OptionAtRow is dereferenced unchecked, so each case must name a row that holds
  // an option.
  const std::size_t offset = OptionAtRow(c.row)->offset;
  rec[offset] = static_cast<std::uint8_t>(c.code);
  const MainAreaRecord before = rec;
  EXPECT_EQ(ChoiceText(rec, c.row, c.step), c.shown);
  EXPECT_EQ(rec[offset], c.code_after);
  // With the one byte that was meant to change put back, comparing the whole record shows whether
  // any other byte was written.
  rec[offset] = before[offset];
  EXPECT_EQ(rec, before);  // nothing else moved
}

// The sets do not all start at the same code: row 20 uses 1 to 7, row 21 uses 1 to 4 and row 25
// uses 0 to 2. So 0 is "LPT1" on row 25 but lies outside the set on row 20, where a step back from
// it lands on 7, the last code, just as a step forward from 9 lands on 1, the first.
INSTANTIATE_TEST_SUITE_P(
    Codes, ChoiceWrap,
    ::testing::Values(WrapCase{20, 7, +1, "Number", 1}, WrapCase{20, 1, -1, "Mail / Name", 7},
                      WrapCase{20, 3, +1, "Name", 4}, WrapCase{20, 3, 0, "Mail", 3},
                      WrapCase{20, 6, -1, "Read", 5}, WrapCase{21, 4, +1, "Message #", 1},
                      WrapCase{21, 1, -1, "To", 4}, WrapCase{21, 2, 0, "Subject", 2},
                      WrapCase{25, 2, +1, "LPT1", 0}, WrapCase{25, 0, -1, "File", 2},
                      WrapCase{25, 0, +1, "LPT2", 1},
                      // A code outside the set shows nothing and is kept until stepped.
                      WrapCase{20, 9, 0, "", 9}, WrapCase{20, 9, +1, "Number", 1},
                      WrapCase{20, 0, -1, "Mail / Name", 7}));

TEST(ChoiceText, OtherRowsGiveNothingAndChangeNothing) {
  MainAreaRecord rec = DefaultMainRecord();
  const MainAreaRecord before = rec;
  // Rows 1, 37 and 89 hold no option; rows 3, 22 and 30 hold a path, a yes/no value and a number.
  // The step of +1 would show up in the record if one of them were treated as a choice.
  for (int row : {1, 3, 22, 30, 37, 89}) EXPECT_EQ(ChoiceText(rec, row, +1), "") << row;
  EXPECT_EQ(rec, before);
}

// Every tri-state row, from every bit pattern, with all other bits of the
// word set and then clear: only the row's own two bits change.
TEST(TriState, StepsTouchOnlyTheirOwnPair) {
  struct Row {
    // Page row of the option.
    int row;
    // Offset of the 16-bit word in the record that holds the option's bits.
    std::size_t word;
    // Position in the word counted in pairs: pair n is bits 2n and 2n+1.
    int pair;
  };
  // Pairs 0 to 6 of the packet word fill bits 0 to 13. Bits 14 and 15 belong to no row and have to
  // survive every step.
  const Row rows[] = {{11, kIncludeFlags, 0}, {12, kIncludeFlags, 1}, {13, kPacketFlags, 0},
                      {14, kPacketFlags, 1},  {15, kPacketFlags, 2},  {16, kPacketFlags, 3},
                      {17, kPacketFlags, 4},  {18, kPacketFlags, 5},  {19, kPacketFlags, 6}};
  // bits before -> bits after one step, and the names shown after it.
  const struct {
    // The cycle is 0, 1, 3 and back to 0. The pattern 2 is not reached by stepping, but a record
    // may hold it, and one step takes it to 0.
    int before, after;
    const char* ask_name;
    // Row 19 calls the pattern 3 "All", where the other rows call it "Ask".
    const char* all_name;
  } steps[] = {{0, 1, "Yes", "Yes"}, {1, 3, "Ask", "All"}, {3, 0, "No", "No"}, {2, 0, "No", "No"}};
  for (const Row& r : rows) {
    for (std::uint16_t others : {std::uint16_t{0xFFFF}, std::uint16_t{0}}) {
      for (const auto& s : steps) {
        for (int step : {+1, -1}) {  // "-" advances like "+"
          SCOPED_TRACE(::testing::Message() << "row " << r.row << " others " << others << " bits "
                                            << s.before << " step " << step);
          MainAreaRecord rec = DefaultMainRecord();
          // For row 14 the pair is 1, so the shift is 2 and the mask 0x000C. With the other bits
          // set and 1 before the step, the word goes in as 0xFFF7 and has to come out as 0xFFFF.
          const int shift = 2 * r.pair;
          const auto mask = static_cast<std::uint16_t>(3 << shift);
          SetU16(rec, r.word, static_cast<std::uint16_t>((others & ~mask) | (s.before << shift)));
          // Copied after the starting word is stored, so the expected record differs from the
          // input in this row's pair alone.
          MainAreaRecord want = rec;
          SetU16(want, r.word, static_cast<std::uint16_t>((others & ~mask) | (s.after << shift)));
          EXPECT_EQ(ChoiceText(rec, r.row, step), r.row == 19 ? s.all_name : s.ask_name);
          EXPECT_EQ(rec, want);
        }
      }
    }
  }
}

TEST(TriState, DefaultsShowAskAndBeepNo) {
  MainAreaRecord rec = DefaultMainRecord();
  // A step of 0 only reads, so the same record serves for all the rows.
  for (int row = 11; row <= 18; ++row) EXPECT_EQ(ChoiceText(rec, row, 0), "Ask") << row;
  EXPECT_EQ(ChoiceText(rec, 19, 0), "No");
  EXPECT_EQ(OptionValueText(rec, *OptionAtRow(19)), "No");
}

TEST(OptionValueText, ShowsEachKindAsTheScreenDoes) {
  MainAreaRecord rec = DefaultMainRecord();
  // Cut to 16 bits, 70000 would read back as 4464, so the text expected below proves that the full
  // width is used.
  SetI32(rec, kMinRamBeforeSmartSwap, 70000);  // wider than 16 bits
  EXPECT_EQ(OptionValueText(rec, *OptionAtRow(86)), ";KWSWAP.$$$");
  EXPECT_EQ(OptionValueText(rec, *OptionAtRow(22)), "Y");
  EXPECT_EQ(OptionValueText(rec, *OptionAtRow(26)), "N");
  EXPECT_EQ(OptionValueText(rec, *OptionAtRow(61)), "70");
  EXPECT_EQ(OptionValueText(rec, *OptionAtRow(83)), "70000");
  EXPECT_EQ(OptionValueText(rec, *OptionAtRow(20)), "Mail");
  EXPECT_EQ(OptionValueText(rec, *OptionAtRow(25)), "LPT1");
}

// ---- The screen ----

TEST_F(OptionsRun, MinusOnATriStateRowAdvancesThroughTheScreen) {
  // 0x0FFF puts pairs 0 to 5 at Ask and pair 6 at No.
  SetU16(record_, kPacketFlags, 0xC000 | 0x0FFF);  // unassigned bits 14 and 15 set
  GoTo(FieldOf(14));
  keys().Type("-").Key(k::kEsc);
  Run();
  EXPECT_EQ(GetU16(record_, kPacketFlags), 0xC000 | 0x0FF3);  // pair 1: Ask -> No
  EXPECT_TRUE(changes_pending_);
}

TEST_F(OptionsRun, ChoiceKeysStepByteCodes) {
  UseDisplay(kTallRows);
  // The last code of the set, so that a single "+" has to wrap.
  record_[kConferenceSort] = 7;
  GoTo(FieldOf(20));
  keys().Type("+").Key(k::kDown);           // 7 wraps to 1
  keys().Type("-").Type("-").Key(k::kEsc);  // thread sort 2 -> 1 -> 4
  Run();
  EXPECT_EQ(record_[kConferenceSort], 1);
  EXPECT_EQ(record_[kThreadSort], 4);
  // The field shows the new name at once, padded to the longest name.
  EXPECT_EQ(headless::Row(waits().back(), 4 + 21, 37, 10), "To        ");
}

struct RuleCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  int row;                                          // the option edited and left
  const char* typed;                                // "" to leave it untouched
  // Pairs of record offset and yes/no value, set over the default record before the screen runs.
  std::vector<std::pair<std::size_t, bool>> start;  // record before
  // Lists only what should differ from the start; everything left out is expected to stay as it
  // was.
  std::vector<std::pair<std::size_t, bool>> after;  // record after
  // The expected changes_pending_: true when the user's own typing changed a value, false when
  // only a rule did.
  bool pending;
  bool from_end = false;  // reach the row from the last option, passing no rule above it
};

// OptionsRun already derives from ::testing::Test. TestWithParam would bring in a second copy of
// that base, so only the parameter interface is added.
class DependencyRules : public OptionsRun, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(DependencyRules, BringDependentOptionsIntoLine) {
  const RuleCase& c = GetParam();
  UseDisplay(kTallRows);
  for (const auto& [offset, value] : c.start) SetBool(record_, offset, value);
  // Taken after the start values are in, so the comparison covers the whole record and also
  // catches a rule that reaches too far.
  MainAreaRecord want = record_;
  for (const auto& [offset, value] : c.after) SetBool(want, offset, value);
  // Walking down passes the options above, and their rules run on the way. Reaching row 58 from
  // the top would pass "Fixed tabs" on row 57 and clear the very tab line under test. Ctrl-PgDn
  // jumps to field 71 instead, and Up is pressed until the field is reached: 22 times for row 58,
  // which is field 49.
  if (c.from_end) {
    keys().Key(k::kCtrlPgDn);
    for (int i = 71; i > FieldOf(c.row); --i) keys().Key(k::kUp);
  } else {
    GoTo(FieldOf(c.row));
  }
  // Up leaves the option, which makes its rule run, and the wait for Esc then captures the result.
  // An empty typed string adds no keys.
  keys().Type(c.typed).Key(k::kUp).Key(k::kEsc);
  Run();
  EXPECT_EQ(Diff(record_, want), "");
  EXPECT_EQ(changes_pending_, c.pending);
  // The options changed by a rule are shown changed at once.
  const pc::Screen& s = waits().back();
  // The record offset is turned back into a page row through the option table, looking at yes/no
  // options only. On the tall display that row stands at 4 + row, with its value in column 37.
  for (const auto& [offset, value] : c.after) {
    int row = 0;
    for (const auto& o : kOptions) {
      if (o.offset == offset && o.kind == OptionKind::kYesNo) row = o.row;
    }
    EXPECT_EQ(headless::Row(s, 4 + row, 37, 1), value ? "Y" : "N") << row;
  }
}

// These three form a chain: justify needs compress, and compress needs word wrap. Switching one on
// switches on those it needs; switching one off clears those that need it.
const std::size_t kWrap = kDefaultWordWrap, kCompress = kDefaultCompressWrap,
                  kJustify = kDefaultRightJustify;

// The other rules link two options each in the same way. For example, "y" on row 55 with all three
// wrap options off has to leave all three on, while "n" on row 54 clears compress and justify but
// leaves word wrap on.
INSTANTIATE_TEST_SUITE_P(
    Rules, DependencyRules,
    ::testing::Values(RuleCase{"WordWrapOffClearsBoth",
                               53,
                               "n",
                               {{kWrap, true}, {kCompress, true}, {kJustify, true}},
                               {{kWrap, false}, {kCompress, false}, {kJustify, false}},
                               true},
                      RuleCase{"CompressOnSetsWordWrap",
                               54,
                               "y",
                               {{kWrap, false}, {kCompress, false}, {kJustify, false}},
                               {{kWrap, true}, {kCompress, true}},
                               true},
                      RuleCase{"CompressOffClearsJustify",
                               54,
                               "n",
                               {{kWrap, true}, {kCompress, true}, {kJustify, true}},
                               {{kCompress, false}, {kJustify, false}},
                               true},
                      RuleCase{"JustifyOnSetsCompressAndWrap",
                               55,
                               "y",
                               {{kWrap, false}, {kCompress, false}, {kJustify, false}},
                               {{kWrap, true}, {kCompress, true}, {kJustify, true}},
                               true},
                      RuleCase{"FixedTabsOffClearsTabLine",
                               57,
                               "n",
                               {{kFixedTabs, true}, {kShowTabLine, true}},
                               {{kFixedTabs, false}, {kShowTabLine, false}},
                               true},
                      RuleCase{"TabLineOnSetsFixedTabs",
                               58,
                               "y",
                               {{kFixedTabs, false}, {kShowTabLine, false}},
                               {{kFixedTabs, true}, {kShowTabLine, true}},
                               true},
                      RuleCase{"PlaceMarkersOffClearsMarkedOnly",
                               76,
                               "n",
                               {{kUsePlaceMarkers, true}, {kUpdateMarkedOnly, true}},
                               {{kUsePlaceMarkers, false}, {kUpdateMarkedOnly, false}},
                               true},
                      RuleCase{"MarkedOnlyOnSetsPlaceMarkers",
                               77,
                               "y",
                               {{kUsePlaceMarkers, false}, {kUpdateMarkedOnly, false}},
                               {{kUsePlaceMarkers, true}, {kUpdateMarkedOnly, true}},
                               true},
                      RuleCase{"DiskSwapOffClearsSmartSwap",
                               81,
                               "n",
                               {{kAllowDiskShellSwap, true}, {kSmartShellSwap, true}},
                               {{kAllowDiskShellSwap, false}, {kSmartShellSwap, false}},
                               true},
                      RuleCase{"SmartSwapOnSetsDiskSwap",
                               82,
                               "y",
                               {{kAllowDiskShellSwap, false}, {kSmartShellSwap, false}},
                               {{kAllowDiskShellSwap, true}, {kSmartShellSwap, true}},
                               true},
                      // The rules also run when the option was left as it was, and what
                      // they change is no change of the user's.
                      RuleCase{"UntouchedWordWrapOffClearsJustify",
                               53,
                               "",
                               {{kWrap, false}, {kCompress, false}, {kJustify, true}},
                               {{kJustify, false}},
                               false},
                      RuleCase{"UntouchedTabLineOnSetsFixedTabs",
                               58,
                               "",
                               {{kFixedTabs, false}, {kShowTabLine, true}},
                               {{kFixedTabs, true}},
                               false,
                               true},
                      RuleCase{"UntouchedSmartSwapOnSetsDiskSwap",
                               82,
                               "",
                               {{kAllowDiskShellSwap, false}, {kSmartShellSwap, true}},
                               {{kAllowDiskShellSwap, true}},
                               false,
                               true},
                      // Passing "Fixed tabs" while it is off is enough to clear the tab line.
                      RuleCase{"PassingFixedTabsOffClearsTabLine",
                               58,
                               "",
                               {{kFixedTabs, false}, {kShowTabLine, true}},
                               {{kShowTabLine, false}},
                               false},
                      // Rules whose condition does not hold change nothing.
                      RuleCase{"WordWrapOnLeavesOthers",
                               53,
                               "y",
                               {{kWrap, false}, {kCompress, false}, {kJustify, false}},
                               {{kWrap, true}},
                               true},
                      RuleCase{"JustifyOffLeavesOthers",
                               55,
                               "",
                               {{kWrap, true}, {kCompress, true}, {kJustify, false}},
                               {},
                               false}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(OptionsRun, RangeErrorOnTheStatusLineKeepsTheUserInTheField) {
  // 240 is the largest value accepted here, so 241 is the nearest one refused. The refused Down
  // does not move, which is why the next number typed goes into the same field. That 40 replaces
  // the 241; added to it, the value would be refused again and a second notice would be counted
  // below.
  GoTo(FieldOf(30));
  keys().Type("241").Key(k::kDown);  // refused
  keys().Key(k::kSpace);             // the notice takes a key
  keys().Type("40").Key(k::kDown);   // accepted
  keys().Key(k::kUp).Type("240").Key(k::kEsc);
  Run();
  EXPECT_EQ(GetU16(record_, kRamBufferNoEms), 240);
  // Keys read: the moves, "2", "4", "1", Down; then the notice waits.
  const std::size_t at_notice = static_cast<std::size_t>(FieldOf(30)) + 4;
  // Row 30 is field 27, so at_notice is 31. Waits count from 0, which makes this the screen shown
  // after 27 moves and four more keys, while the space is awaited.
  const std::string notice = CentreInWidth("Value not in valid range. Press any key...", 80);
  EXPECT_EQ(Bottom(waits()[at_notice]), notice);
  EXPECT_EQ(headless::Attributes(waits()[at_notice], 25, 1, 2), "30 30");
  // After the key the prompt is back and the field still holds what was typed.
  const std::string prompt = CentreInWidth("Enter size of low RAM buffer when EMS is not used", 80);
  EXPECT_EQ(Bottom(waits()[at_notice + 1]), prompt);
  // Counting over all the waits shows that neither 40 nor 240 brought the notice up again.
  int notices = 0;
  for (const auto& s : waits()) notices += Bottom(s) == notice;
  EXPECT_EQ(notices, 1);
}

TEST_F(OptionsRun, TextIsStoredInCapitals) {
  keys().Key({0x19, 0x15}).Type("c:\\kw\\support").Key(k::kEsc);
  Run();
  // The comparison is with the whole string, so nothing of the earlier path may remain around the
  // typed text.
  EXPECT_EQ(GetString(record_, kSupportPath, 64), "C:\\KW\\SUPPORT");
}

TEST_F(OptionsRun, QuotePrefixTakesTwentyCharactersInAThirtyTwoColumnField) {
  UseDisplay(kTallRows);
  GoTo(FieldOf(34));
  // 26 letters are sent and the field takes 20, so the text ends at T and the rest are dropped
  // without blocking the Down that follows.
  keys().Key({0x19, 0x15}).Type("abcdefghijklmnopqrstuvwxyz").Key(k::kDown).Key(k::kEsc);
  Run();
  // The byte at the option's own offset holds the length, and the characters follow it. The string
  // fills 21 bytes, which puts kAutoRouting directly behind it.
  EXPECT_EQ(record_[kQuotePrefix], 20);
  EXPECT_EQ(GetString(record_, kQuotePrefix, 20), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(record_[kAutoRouting], 0);  // the byte after the string is untouched
  const pc::Screen& s = waits().back();
  // Reads 33 columns: the 20 letters, the 12 blank columns left in the field and one column past
  // its end.
  EXPECT_EQ(headless::Row(s, 4 + 34, 37, 33), "ABCDEFGHIJKLMNOPQRST" + std::string(13, ' '));
  // The field covers columns 37 to 68. Column 68 still has the field's colour and column 69 has
  // the window's.
  EXPECT_EQ(headless::Attributes(s, 4 + 34, 68, 2), "1E 1F");  // 32 columns wide
}

TEST_F(OptionsRun, EscKeepsEveryChange) {
  keys().Key(k::kDown).Key({0x19, 0x15}).Type("d:\\work");  // Work path
  // The script is already on field 1 after the first Down, so one move fewer is needed: 18 to
  // reach field 19.
  GoTo(FieldOf(22) - 1);                                    // on to "Use tag lines"
  keys().Type("n");
  // Ctrl-PgDn lands on row 86, and two Ups lead to row 84. The number typed there is not confirmed
  // by a move, so it reaches the record only if Esc stores the field it leaves.
  keys().Key(k::kCtrlPgDn).Key(k::kUp).Key(k::kUp).Type("100");  // Maximum RAM to free...
  keys().Key(k::kEsc);                                           // ...left by Esc itself
  Run();
  EXPECT_EQ(GetString(record_, kWorkPath, 64), "D:\\WORK");
  EXPECT_FALSE(GetBool(record_, kUseTagLines));
  EXPECT_EQ(GetU16(record_, kMaxRamToFree), 100);
  EXPECT_TRUE(changes_pending_);
}

// Each option left on the way runs its rule, so this also shows that the default record already
// satisfies all the rules.
TEST_F(OptionsRun, WalkingThroughChangesNothing) {
  for (int i = 0; i < 71; ++i) keys().Key(k::kDown);
  keys().Key(k::kCtrlPgUp).Key(k::kCtrlPgDn).Key(k::kPgUp).Key(k::kPgDn).Key(k::kEsc);
  // Queued keys do nothing until Run(), so this is still the untouched record.
  const MainAreaRecord before = record_;
  Run();
  EXPECT_EQ(Diff(record_, before), "");
  EXPECT_FALSE(changes_pending_);
}

// On a 25-line display the window shows 12 rows of the page: wherever the
// user goes, the current option's row is inside it, with its label.
TEST_F(OptionsRun, CurrentOptionStaysVisible) {
  // Covers single steps over the full page in both directions, then paging, the jumps to both
  // ends, and Tab with Shift-Tab. A screen is captured before each key is read, so every stop is
  // examined.
  for (int i = 0; i < 71; ++i) keys().Key(k::kDown);
  for (int i = 0; i < 71; ++i) keys().Key(k::kUp);
  for (int i = 0; i < 8; ++i) keys().Key(k::kPgDn);
  for (int i = 0; i < 8; ++i) keys().Key(k::kPgUp);
  keys().Key(k::kCtrlPgDn).Key(k::kCtrlPgUp).Key(k::kTab).Key(k::kShiftTab).Key(k::kEsc);
  Run();
  for (std::size_t i = 0; i < waits().size(); ++i) {
    const pc::Screen& s = waits()[i];
    // The current option is the one whose prompt is on the status line, and
    // the one field in the select colour.
    int current_row = 0;
    // The frame takes rows 4 and 17, leaving these 12 for the page. Values start in column 37, so
    // one cell there tells whether a row is the current one.
    for (int row = 5; row <= 16; ++row) {
      if (headless::Attributes(s, row, 37, 1) == "70") {
        EXPECT_EQ(current_row, 0) << "two current fields at wait " << i;
        current_row = row;
      }
    }
    // Stops the test at once, since the label lookup below needs a valid row.
    ASSERT_NE(current_row, 0) << "no current field in view at wait " << i;
    const OptionSpec* shown = nullptr;
    for (const auto& o : kOptions) {
      // Prompt and label must belong to the same option. Checking just one of them would miss a
      // status line that lags behind the selected row.
      if (Bottom(s) == CentreInWidth(o.prompt, 80) &&
          headless::Row(s, current_row, 4, static_cast<int>(o.label.size())) == o.label) {
        shown = &o;
      }
    }
    EXPECT_NE(shown, nullptr) << "wait " << i << ": row " << current_row << " is "
                              << headless::Row(s, current_row);
  }
  // The frame, the heading above the first option and the scroll bar at its top.
  auto line = [](const std::string& text, const char* bar) {
    // Builds a full 80-column row: margin, frame, 75 columns of text, scroll bar and margin. The
    // padding is counted in bytes, so the text must be plain ASCII and no longer than 75.
    return " │" + text + std::string(75 - text.size(), ' ') + bar + "  ";
  };
  EXPECT_EQ(headless::Rows(waits().front(), 4, 7),
            " ╒" + Repeat("═", 26) + " Configuration Options " + Repeat("═", 26) + "╕  \n" +
                line(" General Configuration Options", "▓") + "\n" + line("", "░") + "\n" +
                line(" Support path", "░"));
  EXPECT_EQ(headless::Row(waits().front(), 17),
            " ╘" + Repeat("═", 30) + " <F1> for help " + Repeat("═", 30) + "╛  ");
  // The last option brings the end of the page into view, the slider at the bottom.
  const pc::Screen& end = waits()[71];
  // Wait 71 comes right after the 71st Down. The page's 89 rows now end on screen row 16, so the
  // window shows rows 78 to 89, and the last option, on row 86, stands on screen row 13.
  EXPECT_EQ(headless::Row(end, 16), line(" End of Options", "▓"));
  EXPECT_EQ(headless::Row(end, 13, 4, 26), "Disk swap path / file name");
}

TEST_F(OptionsRun, WindowFollowsTheDisplayHeight) {
  // The bottom frame stays eight rows above the last screen row: 17 of 25, and 35 of 43 here. That
  // leaves screen rows 5 to 34 for page rows 1 to 30.
  UseDisplay(43);
  keys().Key(k::kEsc);
  Run();
  const pc::Screen& s = waits().front();
  EXPECT_EQ(headless::Row(s, 4, 2, 1), "╒");
  EXPECT_EQ(headless::Row(s, 35, 2, 1), "╘");                        // eight rows above the bottom
  EXPECT_EQ(headless::Row(s, 34, 4, 22), "RAM buff size (no EMS)");  // page row 30
  EXPECT_EQ(Bottom(s), CentreInWidth(kOptions[0].prompt, 80));
  EXPECT_EQ(headless::Row(s, 43, 1, 1), " ");
}

TEST_F(OptionsRun, ClickOnAChoiceCountsAsAChange) {
  // "Include KWKs in saved QWKs" is page row 11: screen row 4 + 11 on a fresh page.
  keys().Click(15, 38).Key(k::kEsc);
  Run();
  // By default both pairs of this word are Ask, 0x000F. The click advances pair 0 as a key would,
  // and the exact comparison shows that pair 1 stays put.
  EXPECT_EQ(GetU16(record_, kIncludeFlags), 0x000C);  // pair 0: Ask -> No
  EXPECT_TRUE(changes_pending_);
}

TEST_F(OptionsRun, F1AsksForTheCurrentRowsHelp) {
  keys().Key(k::F(1));
  // F1 leaves the current option where it is, so the moves still count from the first one.
  GoTo(FieldOf(61));
  keys().Key(k::F(1)).Key(k::kCtrlPgDn).Key(k::F(1)).Key(k::kEsc);
  Run();
  // The topic passed to the callback is the page row, not the field number: row 61 is field 52.
  EXPECT_EQ(help_, (std::vector<int>{3, 61, 86}));
}

TEST_F(OptionsRun, LeavingRemovesTheWindow) {
  keys().Key(k::kDown).Key(k::kEsc);
  // Run() is not used because the test needs its own Pc, to draw a background before the screen
  // opens and to read it back afterwards.
  pc::Pc pc(keys());
  // A patterned background shows up any cell the window fails to restore; on a blank screen a
  // leftover blank would go unnoticed.
  pc.screen.Fill(pc.screen.Whole(), 0xB1, 0x07);
  // Row 25 is left out because the status line is expected to change.
  const pc::SavedRect before = pc.screen.Save({1, 1, 80, 24});
  // No F1 is in the script, so an empty help callback is never called.
  EditOptions(pc, record_, changes_pending_, {});
  EXPECT_TRUE(pc.screen.Save({1, 1, 80, 24}).cells == before.cells);
  // The status line keeps the last prompt until the menu writes its own.
  EXPECT_EQ(Bottom(pc.screen), CentreInWidth("Enter Drive:Path to use for mail packets", 80));
}

}  // namespace
}  // namespace installer
