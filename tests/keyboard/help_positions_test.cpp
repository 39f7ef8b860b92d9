/*
 * Checks the tables that tell where in the help file the key texts of each command stand. A
 * command code leads to two spans of byte offsets, primary and secondary, and to a running
 * numbering of the same places. Together the tests show that the commands use up the offset list
 * exactly and that no two of its fields share bytes. The function-key page has a table of its own,
 * keyed by scan code.
 */
#include "reader/help_positions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace keyboard {
namespace {

using Offsets = std::vector<std::uint32_t>;

// std::span has no == of its own, so the places are copied into vectors to be compared.
Offsets AsVector(std::span<const std::uint32_t> places) { return {places.begin(), places.end()}; }

struct KnownRow {
  std::uint8_t code;
  Offsets primary;
  Offsets secondary;
};

TEST(HelpPositionsTest, RowsOfTheShippedHelpFile) {
  // A command may stand in several places, as 43 does with four for each key, or in none, as with
  // 200, where both spans are empty.
  const KnownRow rows[] = {
      {0, {71361}, {71388}},
      {1, {71437}, {71464}},
      {25, {29937, 76224}, {76251}},
      {43, {12057, 38464, 68178, 77506}, {12104, 38494, 68205, 77533}},
      {249, {38316, 68634, 79076}, {38345, 68661, 79102}},
      {251, {71069}, {71096}},
      {200, {}, {}},
      {253, {}, {}},
      {255, {}, {}},
  };
  for (const KnownRow& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.code));
    HelpPlaces places = HelpPlacesOf(row.code);
    EXPECT_EQ(AsVector(places.primary), row.primary);
    EXPECT_EQ(AsVector(places.secondary), row.secondary);
  }
}

TEST(HelpPositionsTest, NumberedInCodeOrderPrimaryFirst) {
  EXPECT_EQ(HelpNumbersOf(0), (HelpNumbers{1, 1, 2, 1}));
  EXPECT_EQ(HelpNumbersOf(1), (HelpNumbers{3, 1, 4, 1}));
  std::uint16_t next = 1;
  for (int code = 0; code <= 255; ++code) {
    const HelpNumbers n = HelpNumbersOf(static_cast<std::uint8_t>(code));
    // Codes without places use up no number, so the next code that has some carries straight on.
    if (n.primary_count == 0 && n.secondary_count == 0) continue;
    SCOPED_TRACE(code);
    EXPECT_EQ(n.first_primary, next);
    EXPECT_EQ(n.first_secondary, n.first_primary + n.primary_count);
    next = static_cast<std::uint16_t>(n.first_secondary + n.secondary_count);
  }
  // The last place, the secondary of 252, is numbered one past the list.
  EXPECT_EQ(HelpNumbersOf(252), (HelpNumbers{688, 1, 689, 1}));
  // 252 ends with number 689, which leaves next at 690. With 688 entries in the list that is the
  // count plus 2, where a numbering that stayed inside the list would end at the count plus 1.
  EXPECT_EQ(next, kHelpPositionCount + 2);
}

TEST(HelpPositionsTest, SecondaryOf252IsNeverTakenFromPastTheList) {
  HelpPlaces places = HelpPlacesOf(252);
  EXPECT_EQ(AsVector(places.primary), Offsets{76783});
  EXPECT_TRUE(places.secondary.empty());
  EXPECT_EQ(HelpPositionList().size(), kHelpPositionCount);
  EXPECT_EQ(HelpPositionList().back(), 76783u);
}

TEST(HelpPositionsTest, EveryPlaceComesFromTheListAndFieldsNeverOverlap) {
  // A multiset keeps repeats, so an offset given to two commands would show up as a difference; a
  // set would hide it.
  std::multiset<std::uint32_t> from_commands;
  for (int code = 0; code <= 255; ++code) {
    HelpPlaces places = HelpPlacesOf(static_cast<std::uint8_t>(code));
    from_commands.insert(places.primary.begin(), places.primary.end());
    from_commands.insert(places.secondary.begin(), places.secondary.end());
  }
  std::span<const std::uint32_t> list = HelpPositionList();
  EXPECT_EQ(from_commands, std::multiset<std::uint32_t>(list.begin(), list.end()));
  Offsets sorted(list.begin(), list.end());
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    // A field is 20 bytes long, so starts 20 apart just touch. Sorting comes first because the
    // list follows the command codes, not the offsets.
    EXPECT_GE(sorted[i] - sorted[i - 1], 20u) << sorted[i - 1] << " and " << sorted[i];
  }
  EXPECT_GE(sorted.front(), 1595u);
  EXPECT_LE(sorted.back(), 93117u);
}

TEST(HelpPositionsTest, FunctionKeyPageInWritingOrder) {
  struct Expected {
    std::size_t index;
    std::uint8_t scan;
    std::uint32_t offset;
  };
  // F11 and F12 with Shift, Ctrl or Alt come after all the other keys, so offsets don't rise
  // steadily: index 41 is at 96076 and index 42 goes back to 95005.
  const Expected expected[] = {
      {0, 59, 94039},    // F1
      {9, 68, 94408},    // F10
      {10, 133, 94449},  // F11
      {11, 134, 94490},  // F12
      {12, 84, 94595},   // ShiftF1
      {22, 94, 95151},   // CtrlF1
      {32, 104, 95707},  // AltF1
      {41, 113, 96076},  // AltF10
      {42, 135, 95005},  // ShiftF11
      {43, 136, 95046},  // ShiftF12
      {44, 137, 95561},  // CtrlF11
      {45, 138, 95602},  // CtrlF12
      {46, 139, 96117},  // AltF11
      {47, 140, 96158},  // AltF12
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.index);
    EXPECT_EQ(kFunctionKeyPage[e.index].scan, e.scan);
    EXPECT_EQ(kFunctionKeyPage[e.index].offset, e.offset);
  }
  std::set<std::uint8_t> scans;
  for (const FunctionKeyPlace& key : kFunctionKeyPage) scans.insert(key.scan);
  // A scan code listed twice would make the set smaller than the page.
  EXPECT_EQ(scans.size(), kFunctionKeyCount);
}

}  // namespace
}  // namespace keyboard
