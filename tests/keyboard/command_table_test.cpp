#include "reader/command_table.h"

#include <gtest/gtest.h>

#include <set>

#include "keyboard_fixture.h"
#include "reader/display_order.h"

namespace keyboard {
namespace {

using testing::Bytes;
using testing::Entry;

std::set<int> UnnamedCodes() {
  std::set<int> codes = {163, 164, 169, 170, 187, 196, 197, 199, 204, 222, 250};
  for (int c = 208; c <= 214; ++c) codes.insert(c);
  for (int c = 230; c <= 233; ++c) codes.insert(c);
  for (int c = 235; c <= 248; ++c) codes.insert(c);
  return codes;
}

TEST(VocabularyTest, NamesTheCodesTheReaderKnows) {
  const std::set<int> unnamed = UnnamedCodes();
  int named = 0;
  for (int code = 0; code < 255; ++code) {
    bool has = HasCommandName(static_cast<std::uint8_t>(code));
    EXPECT_EQ(has, !unnamed.count(code)) << code;
    named += has ? 1 : 0;
  }
  EXPECT_EQ(named, 219);
  EXPECT_EQ(CommandName(255), "");
}

TEST(VocabularyTest, RangesCountTheirDigitUp) {
  struct Case {
    std::uint8_t code;
    const char* name;
  } cases[] = {
      {0, "Character left"},
      {61, "Toggle marker display"},
      {62, "Set marker 0"},
      {71, "Set marker 9"},
      {72, "Jump marker 0"},
      {81, "Jump marker 9"},
      {84, "Toggle macro record"},
      {85, "Playback macro 1"},
      {93, "Playback macro 9"},
      {94, "Playback scrap"},
      {95, "Playback scrap 1 time"},
      {96, "Playback scrap 2 times"},
      {103, "Playback scrap 9 times"},
      {104, "Show system info"},
      {252, "Abort command (1 char)"},
      {253, "No action"},
      {254, "No action (main)"},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandName(c.code), c.name);
}

TEST(DisplayOrderTest, OffersEveryNamedCommandOnceBetweenTwentyTwoRules) {
  std::set<int> shown;
  int separators = 0;
  for (std::uint8_t code : kDisplayOrder) {
    if (code == kSeparatorRow) {
      ++separators;
      continue;
    }
    EXPECT_TRUE(HasCommandName(code)) << int{code};
    EXPECT_TRUE(shown.insert(code).second) << int{code} << " shown twice";
  }
  EXPECT_EQ(separators, 22);
  EXPECT_EQ(shown.size(), 216u);
  // Of the named commands only these are never offered.
  std::set<int> hidden;
  for (int code = 0; code < 255; ++code) {
    if (HasCommandName(static_cast<std::uint8_t>(code)) && !shown.count(code)) hidden.insert(code);
  }
  EXPECT_EQ(hidden, (std::set<int>{220, 253, 254}));
}

TEST(DisplayOrderTest, GroupsStartAndEndWhereTheyShould) {
  struct Case {
    int position;
    std::uint8_t code;
  } cases[] = {
      {1, 0},     {16, 15},  {17, kSeparatorRow}, {18, 18},   {24, 72},
      {34, 62},   {50, 144}, {51, kSeparatorRow}, {52, 26},   {91, kSeparatorRow},
      {92, 84},   {93, 94},  {238, 124},          {237, 116}, {232, kSeparatorRow},
      {233, 251},
  };
  for (const Case& c : cases) EXPECT_EQ(CodeAtPosition(c.position), c.code) << c.position;
  // No two rules follow each other and none stands first or last.
  for (int p = 1; p < 238; ++p) {
    EXPECT_FALSE(CodeAtPosition(p) == kSeparatorRow && CodeAtPosition(p + 1) == kSeparatorRow);
  }
  EXPECT_NE(CodeAtPosition(238), kSeparatorRow);
}

TEST(CommandTableTest, InitialiseGivesNamesEmptyCellsAndColumns) {
  CommandTable table;
  table[5].primary.sequence = KeySequence{1, 2};
  table[5].primary.changed = true;
  InitialiseTable(table);
  EXPECT_EQ(table[125].name, "Bulk write to default fold");  // cut to 26
  EXPECT_EQ(table[126].name, "Bulk write to named folder");
  EXPECT_EQ(table[163].name, "");
  for (const CommandEntry& e : table) {
    EXPECT_EQ(e.primary, (KeyCell{false, false, {}, 31, 52}));
    EXPECT_EQ(e.secondary, (KeyCell{false, false, {}, 57, 79}));
  }
}

ListBuffer List(const std::vector<Bytes>& entries) {
  ListBuffer list{};
  std::size_t at = 0;
  for (const Bytes& e : entries) {
    std::copy(e.begin(), e.end(), list.begin() + static_cast<std::ptrdiff_t>(at));
    at += e.size();
  }
  return list;
}

Bytes ListBytes(const ListBuffer& list, std::size_t n) {
  return Bytes(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n));
}

TEST(CommandTableTest, ListOrderDecidesPrimaryAndSecondary) {
  CommandTable table;
  InitialiseTable(table);
  ListBuffer list =
      List({Entry({0x00, 0x4B}, 0), Entry({0x13}, 0), Entry({0x01}, 0), Entry({0x00, 0x48}, 4),
            Entry({0x1B}, 0), Entry({0x00, 0x3B}, 253), Entry({0x00, 0x3C}, 254)});
  std::vector<DroppedEntry> dropped = LoadTable(table, list);
  EXPECT_EQ(table[0].primary.sequence, (KeySequence{0x00, 0x4B}));
  EXPECT_EQ(table[0].secondary.sequence, (KeySequence{0x13}));
  EXPECT_EQ(table[4].primary.sequence, (KeySequence{0x00, 0x48}));  // Up, not "H"
  EXPECT_TRUE(table[4].secondary.sequence.empty());
  EXPECT_EQ(table[253].primary.sequence, (KeySequence{0x00, 0x3B}));
  EXPECT_EQ(table[254].primary.sequence, (KeySequence{0x00, 0x3C}));
  EXPECT_EQ(dropped, (std::vector<DroppedEntry>{{0, {0x01}}, {0, {0x1B}}}));
  for (const CommandEntry& e : table) {
    EXPECT_FALSE(e.primary.changed || e.primary.conflict || e.secondary.changed ||
                 e.secondary.conflict);
  }
}

TEST(CommandTableTest, AnEmptyListLeavesEveryCellEmpty) {
  CommandTable table;
  InitialiseTable(table);
  ListBuffer list{};
  list[1] = 5;  // behind the end of the list: never looked at
  EXPECT_TRUE(LoadTable(table, list).empty());
  for (const CommandEntry& e : table)
    EXPECT_TRUE(e.primary.sequence.empty() && e.secondary.sequence.empty());
  EXPECT_EQ(SerializedLength(table), 0u);
  EXPECT_EQ(SerializeTable(table), ListBuffer{});
}

TEST(CommandTableTest, SerializeSortsByCodePrimaryFirstAndDropsTheLastTwoCodes) {
  CommandTable table;
  InitialiseTable(table);
  LoadTable(table, List({Entry({0x00, 0x3C}, 254), Entry({0x05}, 9), Entry({0x00, 0x50}, 5),
                         Entry({0x18}, 5), Entry({0x00, 0x3B}, 253), Entry({0x0B, 0x02}, 220),
                         Entry({0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B}, 252)}));
  ListBuffer out = SerializeTable(table);
  const Bytes expected =
      testing::Concat({Entry({0x00, 0x50}, 5), Entry({0x18}, 5), Entry({0x05}, 9),
                       Entry({0x0B, 0x02}, 220), Entry({0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B}, 252)});
  EXPECT_EQ(SerializedLength(table), expected.size());
  EXPECT_EQ(ListBytes(out, expected.size()), expected);
  EXPECT_TRUE(std::all_of(out.begin() + static_cast<std::ptrdiff_t>(expected.size()), out.end(),
                          [](std::uint8_t b) { return b == 0; }));
}

TEST(CommandTableTest, AKeptSecondaryIsWrittenAloneAndLoadsAsPrimary) {
  CommandTable table;
  InitialiseTable(table);
  LoadTable(table, List({Entry({0x00, 0x4B}, 0), Entry({0x13}, 0)}));
  table[0].primary.sequence.Clear();
  ListBuffer out = SerializeTable(table);
  EXPECT_EQ(ListBytes(out, 4), (Bytes{1, 0x13, 0, 0}));
  CommandTable again;
  InitialiseTable(again);
  LoadTable(again, out);
  EXPECT_EQ(again[0].primary.sequence, (KeySequence{0x13}));
  EXPECT_TRUE(again[0].secondary.sequence.empty());
}

TEST(CommandTableTest, LoadingWhatWasSerializedGivesTheSameTable) {
  CommandTable table;
  InitialiseTable(table);
  // Every command with two keys: well past the 2048 bytes a list may hold, so
  // keep to a part that fits.
  for (int code = 0; code < 120; ++code) {
    table[static_cast<std::size_t>(code)].primary.sequence =
        KeySequence{0x00, static_cast<std::uint8_t>(code)};
    if (code % 3 == 0) {
      table[static_cast<std::size_t>(code)].secondary.sequence =
          KeySequence{0x11, static_cast<std::uint8_t>('0' + code % 10), 0x00, 0x3B};
    }
  }
  CommandTable again;
  InitialiseTable(again);
  EXPECT_TRUE(LoadTable(again, SerializeTable(table)).empty());
  EXPECT_EQ(again, table);
}

TEST(CommandTableTest, AnOverlongListIsCutAtAWholeEntry) {
  CommandTable table;
  InitialiseTable(table);
  for (std::size_t code = 0; code <= 252; ++code) {
    table[code].primary.sequence = KeySequence{1, 2, 3, 4, 5, 6};
    table[code].secondary.sequence = KeySequence{7, 8, 9, 10, 11, 12};
  }
  EXPECT_EQ(SerializedLength(table), 253u * 16u);
  ListBuffer out = SerializeTable(table);
  // 256 whole entries of 8 bytes fill 2048 bytes; the rest is left off.
  EXPECT_EQ(out[2040], 6);
  EXPECT_EQ(out[2047], 127);
  EXPECT_EQ(out[2048], 0);
}

TEST(ListDamageTest, TellsEntriesTheTableCannotHold) {
  struct Case {
    const char* what;
    ListBuffer list;
    std::string message;
  } cases[] = {
      {"sound", List({Entry({1, 2, 3, 4, 5, 6}, 254), Entry({0x00, 0x3B}, 0)}), ""},
      {"seven key bytes", List({Entry({0x00, 0x3B}, 0), Entry({1, 2, 3, 4, 5, 6, 7}, 3)}),
       "Keyboard installation area damaged: entry at byte 1004 has 7 key bytes, max 6"},
      {"code 255", List({Entry({0x13}, 255)}),
       "Keyboard installation area damaged: entry at byte 1000 has command code 255"},
  };
  for (const Case& c : cases) EXPECT_EQ(ListDamage(c.list, 1000), c.message) << c.what;
}

TEST(ListDamageTest, AnEntryRunningPastThe2048BytesIsDamaged) {
  // 255 entries of 8 bytes and one of 3 fill 2043 bytes; the next entry's
  // code would lie behind the last byte read.
  std::vector<Bytes> entries;
  for (int i = 0; i < 255; ++i)
    entries.push_back(Entry({1, 2, 3, 4, 5, 6}, static_cast<std::uint8_t>(i % 253)));
  entries.push_back(Entry({9}, 100));
  ListBuffer list = List(entries);
  list[2043] = 4;
  EXPECT_EQ(ListDamage(list, 0),
            "Keyboard installation area damaged: entry at byte 2043 runs past the area");
  list[2043] = 0;
  EXPECT_EQ(ListDamage(list, 0), "");
  // The load stops before the damaged entry all the same.
  list[2043] = 4;
  CommandTable table;
  InitialiseTable(table);
  EXPECT_TRUE(LoadTable(table, list).empty());
  EXPECT_EQ(table[100].secondary.sequence, (KeySequence{9}));
  EXPECT_EQ(SerializedLength(table), 255u * 8u + 3u);
}

}  // namespace
}  // namespace keyboard
