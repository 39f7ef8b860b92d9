#include "platform/termcore/terminal_settings.h"

#include <gtest/gtest.h>

namespace term {
namespace {

TEST(TerminalSettings, EscDelayFromTheEnvironment) {
  const struct {
    const char* value;
    int ms;
  } cases[] = {{nullptr, 25}, {"", 25},   {"10", 10},   {"0", 0},        {"250", 250},
               {"abc", 25},   {"-5", 25}, {"12ms", 25}, {"99999", 10000}};
  for (const auto& c : cases)
    EXPECT_EQ(EscDelayFromEnv(c.value), c.ms) << (c.value ? c.value : "unset");
}

TEST(TerminalSettings, MonochromeWithNoColorOrWithoutColours) {
  EXPECT_FALSE(WantMonochrome(nullptr, 256));
  EXPECT_FALSE(WantMonochrome(nullptr, 8));
  EXPECT_FALSE(WantMonochrome("", 256));  // empty counts as unset
  EXPECT_TRUE(WantMonochrome("0", 256));
  EXPECT_TRUE(WantMonochrome("1", 256));
  EXPECT_TRUE(WantMonochrome(nullptr, 0));
}

TEST(TerminalSettings, WhyThereIsNoTerminal) {
  EXPECT_EQ(TerminalProblem("kwqinst", true, true, "xterm", true, true), "");
  EXPECT_EQ(TerminalProblem("kwqinst", false, true, "xterm", true, true),
            "kwqinst needs a terminal: standard input and output must both be a terminal");
  EXPECT_EQ(TerminalProblem("kwqinst", true, false, "xterm", true, true),
            "kwqinst needs a terminal: standard input and output must both be a terminal");
  EXPECT_EQ(TerminalProblem("kwqinst", true, true, nullptr, false, false),
            "kwqinst needs a terminal: TERM is not set");
  EXPECT_EQ(TerminalProblem("kwqinst", true, true, "", false, false),
            "kwqinst needs a terminal: TERM is not set");
  EXPECT_EQ(TerminalProblem("kwqinst", true, true, "vt\x1b[2Jx", false, false),
            "kwqinst needs a terminal: the terminal type \"vt?[2Jx\" is not known");
  EXPECT_EQ(TerminalProblem("kwqinst", true, true, "dumb", true, false),
            "kwqinst needs a terminal: the terminal type \"dumb\" cannot position the cursor");
}

TEST(TerminalSettings, ShiftStateFromLedsAndTheStandIn) {
  EXPECT_EQ(ShiftStateFrom(false, 0, false), 0x00);
  EXPECT_EQ(ShiftStateFrom(false, 0, true), 0x10);
  EXPECT_EQ(ShiftStateFrom(false, 7, false), 0x00);  // no console: LEDs unread
  EXPECT_EQ(ShiftStateFrom(true, 1, false), 0x10);
  EXPECT_EQ(ShiftStateFrom(true, 1, true), 0x00);
  EXPECT_EQ(ShiftStateFrom(true, 6, false), 0x60);  // Num Lock 0x20, Caps Lock 0x40
}

TEST(TerminalSettings, NoMouseReportsInsideGnuScreen) {
  EXPECT_FALSE(MouseReportingUsable("1234.pts-0.host", "screen"));
  EXPECT_FALSE(MouseReportingUsable("1234.pts-0.host", "screen.xterm-256color"));
  // tmux also calls itself "screen" at times, but sets no STY.
  EXPECT_TRUE(MouseReportingUsable(nullptr, "screen"));
  EXPECT_TRUE(MouseReportingUsable("", "screen"));
  // A STY left over from a session that is not the terminal now.
  EXPECT_TRUE(MouseReportingUsable("1234.pts-0.host", "tmux-256color"));
  EXPECT_TRUE(MouseReportingUsable("1234.pts-0.host", "screenful"));
  EXPECT_TRUE(MouseReportingUsable("1234.pts-0.host", nullptr));
}

TEST(TerminalSettings, CapabilityWithoutPadding) {
  EXPECT_EQ(WithoutPadding("\x1b[?25h$<5>"), "\x1b[?25h");
  EXPECT_EQ(WithoutPadding("$<2/>\x1b[m$<1*>x"), "\x1b[mx");
  EXPECT_EQ(WithoutPadding("a$b$<"), "a$b$<");
}

}  // namespace
}  // namespace term
