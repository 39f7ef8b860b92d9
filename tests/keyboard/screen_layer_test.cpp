#include "keyboard/screen_layer.h"

#include <gtest/gtest.h>

#include "keyboard_fixture.h"
#include "platform/headless/screen_dump.h"

namespace keyboard {
namespace {

using testing::Rig;

struct ModeCase {
  int mode;
  AttributeSet expected;
};

TEST(ScreenSetupTest, FollowsTheVideoMode) {
  const ModeCase cases[] = {
      {pc::kModeMono, kMonochromeAttributes},
      {pc::kModeColour80, kColourAttributes},
      {pc::kModeBw80, kMonochromeAttributes},
      {pc::kModeColour40, kMonochromeAttributes},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode);
    EXPECT_EQ(AttributesForMode(c.mode), c.expected);
  }
}

TEST(ScreenSetupTest, AttributeRolesAreTheInstallersFive) {
  EXPECT_EQ(kMonochromeAttributes, (AttributeSet{0x07, 0x0F, 0x0F, 0x70, 0x70}));
  EXPECT_EQ(kColourAttributes, (AttributeSet{0x17, 0x1F, 0x1E, 0x2E, 0x4F}));
}

TEST(ScreenSetupTest, TheLayerTakesTheDisplayItRunsOn) {
  Rig mono(pc::kModeMono);
  EXPECT_EQ(mono.layer.attributes(), kMonochromeAttributes);
  Rig colour(pc::kModeColour80);
  EXPECT_EQ(colour.layer.attributes(), kColourAttributes);
}

TEST(ScreenLayerTest, FastWriteRunsIntoTheNextRowAndLeavesTheCursor) {
  Rig rig;
  rig.pc.screen.SetCursor(10, 5);
  rig.layer.FastWrite("ABCDEF", 3, 77, 0x1E);
  EXPECT_EQ(headless::Row(rig.pc.screen, 3, 77, 4), "ABCD");
  EXPECT_EQ(headless::Row(rig.pc.screen, 4, 1, 3), "EF ");
  EXPECT_EQ(headless::Attributes(rig.pc.screen, 4, 1, 2), "1E 1E");
  EXPECT_EQ(rig.pc.screen.cursor_row(), 10);
  EXPECT_EQ(rig.pc.screen.cursor_col(), 5);
}

TEST(ScreenLayerTest, ClearToEndOfRowBlanksOnlyFromTheColumn) {
  Rig rig;
  rig.layer.FastWrite(std::string(80, 'x'), 5, 1, 0x07);
  rig.layer.ClearToEndOfRow(5, 75, 0x4F);
  EXPECT_EQ(headless::Row(rig.pc.screen, 5, 70, 11), "xxxxx      ");
  EXPECT_EQ(headless::Attributes(rig.pc.screen, 5, 74, 3), "07 4F 4F");
  EXPECT_EQ(headless::Row(rig.pc.screen, 6, 1, 1), " ");  // nothing ran over
  EXPECT_EQ(rig.pc.screen.At(6, 1).attr, 0x07);
}

TEST(ScreenLayerTest, WriteCentredRowClearsTheRowAndCentresTheText) {
  struct Case {
    std::string text;
    int column;  // where the text starts: 41 - length / 2
  } cases[] = {{"AB", 40}, {"ABC", 40}, {std::string(79, 'y'), 2}, {std::string(80, 'y'), 1}};
  for (const Case& c : cases) {
    Rig rig;
    rig.layer.FastWrite(std::string(80, '#'), 2, 1, 0x07);
    rig.layer.WriteCentredRow(2, 0x1F, c.text);
    std::string expected(80, ' ');
    expected.replace(static_cast<std::size_t>(c.column - 1), c.text.size(), c.text);
    EXPECT_EQ(headless::Row(rig.pc.screen, 2), expected) << c.text.size();
    EXPECT_EQ(rig.pc.screen.At(2, 1).attr, 0x1F);
  }
  Rig rig;
  rig.layer.WriteCentredRow(2, 0x1F, std::string(81, 'z'));  // cut to 80, nothing on row 3
  EXPECT_EQ(headless::Row(rig.pc.screen, 2), std::string(80, 'z'));
  EXPECT_EQ(headless::TrimmedRow(rig.pc.screen, 3), "");
}

TEST(ScreenLayerTest, ResetScreenGoesBackToTheStartAttributeWithBlanks) {
  Rig rig;
  rig.pc.console.SetClearChar(0xB1);  // whatever fill the rest of the program chose
  rig.layer.SetConsoleColour(0x1F);
  EXPECT_EQ(rig.pc.console.text_attr(), 0x1F);
  rig.layer.FastWrite("text", 12, 30, 0x1F);
  rig.pc.screen.SetCursor(12, 34);
  rig.layer.ResetScreen();
  EXPECT_EQ(rig.pc.console.text_attr(), rig.layer.start_attribute());
  EXPECT_EQ(headless::TrimmedRow(rig.pc.screen, 12), "");
  EXPECT_EQ(rig.pc.screen.At(12, 30), (pc::Cell{' ', rig.layer.start_attribute()}));
  EXPECT_EQ(rig.pc.screen.cursor_row(), 1);
  EXPECT_EQ(rig.pc.screen.cursor_col(), 1);
}

}  // namespace
}  // namespace keyboard
