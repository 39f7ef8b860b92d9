#include "platform/term/terminfo_facts.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

TerminfoFacts ReadTerminfo(const char* term_name) {
  TerminfoFacts facts;
  if (term_name == nullptr || *term_name == '\0') return facts;
  int error = 0;
  TERMINAL* before = cur_term;
  if (setupterm(term_name, STDOUT_FILENO, &error) != OK) return facts;
  facts.found = true;
  const int colours = tigetnum("colors");
  facts.colours = colours < 0 ? 0 : colours;
  // tigetstr gives a null pointer for an absent capability and (char*)-1 for
  // a name that is not a string capability.
  const char* cup = tigetstr("cup");
  const char* not_a_string = reinterpret_cast<char*>(-1);  // NOLINT(performance-no-int-to-ptr)
  facts.addresses_cursor = cup != nullptr && cup != not_a_string && *cup != '\0';
  del_curterm(cur_term);
  set_curterm(before);
  return facts;
}
