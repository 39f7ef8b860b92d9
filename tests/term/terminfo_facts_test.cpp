/*
 * Checks what is read from the terminfo database about a terminal type: whether it is known, its
 * colours and whether it can place the cursor. The expected values depend on the descriptions
 * installed on the machine.
 */
#include "platform/term/terminfo_facts.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminfoFacts, ColoursAndCursorAddressingOfKnownTypes) {
  const struct {
    const char* term;
    bool found;
    int colours;
    bool addresses_cursor;
  } cases[] = {
      {"xterm", true, 8, true},
      {"xterm-256color", true, 256, true},
      {"vt100", true, 0, true},
      // A printer-like terminal: it knows no cursor movement at all.
      {"dumb", true, 0, false},
      {"no-such-terminal-type", false, 0, false},
      {"", false, 0, false},
  };
  for (const auto& c : cases) {
    const TerminfoFacts facts = ReadTerminfo(c.term);
    EXPECT_EQ(facts.found, c.found) << c.term;
    EXPECT_EQ(facts.colours, c.colours) << c.term;
    EXPECT_EQ(facts.addresses_cursor, c.addresses_cursor) << c.term;
  }
  // A null name counts as not found.
  EXPECT_FALSE(ReadTerminfo(nullptr).found);
}

}  // namespace
