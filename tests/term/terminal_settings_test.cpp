/*
 * Checks the decisions taken from environment variables and facts about the terminal. The
 * functions get these as arguments, so the tables can try unset, empty and odd values without
 * changing the process's environment. A null pointer stands for an unset variable.
 */
#include "platform/termcore/terminal_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace term {
namespace {

// Just a whole number that is not negative counts: "12ms" and "-5" fall back to 25, while "0" is
// valid and stays 0. Large values are cut, 99999 to 10000.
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
  // The value itself does not matter: "0" asks for monochrome just as "1" does.
  EXPECT_TRUE(WantMonochrome("0", 256));
  EXPECT_TRUE(WantMonochrome("1", 256));
  EXPECT_TRUE(WantMonochrome(nullptr, 0));
}

// An empty result means that nothing is wrong. The order of the checks shows where several fail:
// without TERM the type is also unknown, yet the message says that TERM is not set.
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
  // The escape byte comes out as a question mark, so printing the message cannot send a control
  // sequence to the terminal.
  EXPECT_EQ(TerminalProblem("kwqinst", true, true, "vt\x1b[2Jx", false, false),
            "kwqinst needs a terminal: the terminal type \"vt?[2Jx\" is not known");
  EXPECT_EQ(TerminalProblem("kwqinst", true, true, "dumb", true, false),
            "kwqinst needs a terminal: the terminal type \"dumb\" cannot position the cursor");
}

// The LED bits 1, 2 and 4 move up four places to 0x10, 0x20 and 0x40, so 6 gives 0x60. The third
// argument flips the Scroll Lock bit: with that LED lit, 0x10 goes back to 0.
TEST(TerminalSettings, ShiftStateFromLedsAndTheStandIn) {
  EXPECT_EQ(ShiftStateFrom(false, 0, false), 0x00);
  EXPECT_EQ(ShiftStateFrom(false, 0, true), 0x10);
  EXPECT_EQ(ShiftStateFrom(false, 7, false), 0x00);  // no console: LEDs unread
  EXPECT_EQ(ShiftStateFrom(true, 1, false), 0x10);
  EXPECT_EQ(ShiftStateFrom(true, 1, true), 0x00);
  EXPECT_EQ(ShiftStateFrom(true, 6, false), 0x60);  // Num Lock 0x20, Caps Lock 0x40
}

// A non-empty STY settles the matter alone, even with TMUX set. Without it, TERM must be "screen"
// itself or go on with a dot or hyphen to count as GNU screen, so "screenful" passes; a non-empty
// TMUX then makes the mouse usable again.
TEST(TerminalSettings, NoMouseReportsInsideGnuScreen) {
  constexpr const char* kSty = "1234.pts-0.host";
  constexpr const char* kTmux = "/tmp/tmux-1000/default,4321,0";
  const struct {
    const char* sty;
    const char* term;
    const char* tmux;
    bool usable;
  } cases[] = {
      // A window of screen, whatever TERM its screenrc gives it, also with
      // screen started from inside tmux (which leaves TMUX set).
      {kSty, "screen", nullptr, false},
      {kSty, "screen.xterm-256color", nullptr, false},
      {kSty, "screen-256color", nullptr, false},
      {kSty, "xterm-256color", nullptr, false},
      {kSty, "screen.tmux-256color", kTmux, false},
      {kSty, nullptr, nullptr, false},
      // STY lost on the way (sudo, ssh): the TERM screen gives tells it.
      {nullptr, "screen", nullptr, false},
      {nullptr, "screen.xterm-256color", nullptr, false},
      {"", "screen-256color", "", false},
      {nullptr, "screen-256color-bce", nullptr, false},
      // tmux calls its terminals "screen" too, and handles the mouse well.
      {nullptr, "screen", kTmux, true},
      {nullptr, "screen-256color", kTmux, true},
      {nullptr, "tmux-256color", kTmux, true},
      // Anything else.
      {nullptr, "xterm-256color", nullptr, true},
      {nullptr, "screenful", nullptr, true},
      {nullptr, "xscreen", nullptr, true},
      {nullptr, nullptr, nullptr, true},
  };
  const auto shown = [](const char* value) -> std::string {
    // A null pointer must not be streamed as text, and unset has to look different from empty in a
    // failure message.
    if (value == nullptr) return "unset";
    return *value == '\0' ? "empty" : value;
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MouseReportingUsable(c.sty, c.term, c.tmux), c.usable)
        << "STY " << shown(c.sty) << ", TERM " << shown(c.term) << ", TMUX " << shown(c.tmux);
  }
}

// Terminfo writes delays as $<5>, with an optional * or / after the number. They are instructions
// and not output, so they must go before a string is sent as it stands; a "$<" that is never
// closed is ordinary text and stays.
TEST(TerminalSettings, CapabilityWithoutPadding) {
  EXPECT_EQ(WithoutPadding("\x1b[?25h$<5>"), "\x1b[?25h");
  EXPECT_EQ(WithoutPadding("$<2/>\x1b[m$<1*>x"), "\x1b[mx");
  EXPECT_EQ(WithoutPadding("a$b$<"), "a$b$<");
}

}  // namespace
}  // namespace term
