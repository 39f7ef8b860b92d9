#include <gtest/gtest.h>

#include <string>

#include "reader/command_table.h"
#include "reader/help_positions.h"
#include "reader/help_update.h"
#include "sample/sample_reader.h"
#include "tests/support/scratch_dir.h"

namespace {

std::string FieldText(const keyboard::HelpField& field) {
  return std::string(field.begin(), field.end());
}

// The table the installer loads from the sample executable's area.
keyboard::CommandTable SampleKeys() {
  const std::string list = sample::SerializeKeyList(sample::DefaultKeyList(), keyboard::kListBytes);
  keyboard::ListBuffer buffer{};
  std::copy(list.begin(), list.begin() + keyboard::kListBytes, buffer.begin());
  keyboard::CommandTable table;
  keyboard::InitialiseTable(table);
  EXPECT_TRUE(keyboard::LoadTable(table, buffer).empty());
  return table;
}

TEST(SampleHelpTest, EveryKeyPlaceQuotesTheSampleKey) {
  ScratchDir dir;
  ASSERT_EQ(sample::WriteSampleInstallation(dir.path(), {}), "");
  const std::string help = ScratchDir::Read("KW.HLP");
  ASSERT_GE(help.size(), keyboard::kFunctionKeyPage.back().offset + 20u);
  const keyboard::CommandTable table = SampleKeys();
  // Code 255 is not in the table and has no places.
  EXPECT_EQ(keyboard::HelpNumbersOf(255), keyboard::HelpNumbers{});
  for (std::size_t code = 0; code < table.size(); ++code) {
    SCOPED_TRACE(code);
    const keyboard::HelpPlaces places = keyboard::HelpPlacesOf(static_cast<std::uint8_t>(code));
    for (std::uint32_t at : places.primary) {
      EXPECT_EQ(help.substr(at, 20), FieldText(keyboard::KeyField(table[code].primary.sequence)));
    }
    for (std::uint32_t at : places.secondary) {
      EXPECT_EQ(help.substr(at, 20), FieldText(keyboard::KeyField(table[code].secondary.sequence)));
    }
  }
  // A few places read back as text, to see the fields are what the help shows.
  EXPECT_EQ(help.substr(71361, 20), "\x02<CtrlS>\x03" + std::string(11, '\xFF'));
  EXPECT_EQ(help.substr(71388, 20), "\x02<Lft>\x03" + std::string(13, '\xFF'));
  EXPECT_EQ(help.substr(12057, 20), "\x02<CtrlK><CtrlS>\x03" + std::string(4, '\xFF'));
  EXPECT_EQ(help.substr(76783, 20), "\x02<CtrlJ>\x03" + std::string(11, '\xFF'));
}

TEST(SampleHelpTest, FunctionKeyPageNamesTheSampleBindings) {
  ScratchDir dir;
  ASSERT_EQ(sample::WriteSampleInstallation(dir.path(), {}), "");
  const std::string help = ScratchDir::Read("KW.HLP");
  struct Expected {
    std::uint32_t offset;
    const char* field;
  };
  const Expected expected[] = {
      {94039, "Show help summary   "},  // F1
      {94080, "Save and continue ed"},  // F2, the secondary of 43
      {94121, "(None)              "},  // F3
      {94408, "Activate menus      "},  // F10
      {95151, "(None)              "},  // CtrlF1
      {95748, "Playback macro 2    "},  // AltF2
      {96158, "(None)              "},  // AltF12
  };
  for (const Expected& e : expected) EXPECT_EQ(help.substr(e.offset, 20), e.field) << e.offset;
}

}  // namespace
