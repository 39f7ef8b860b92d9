/*
 * Looks up a terminal type's colour count by loading its terminfo description briefly, then makes
 * the previously current terminal current again.
 */
#include "platform/term/terminfo_colours.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

int TerminfoColours(const char* term_name) {
  if (term_name == nullptr || *term_name == '\0') return -1;
  int error = 0;
  TERMINAL* before = cur_term;
  if (setupterm(term_name, STDOUT_FILENO, &error) != OK) return -1;
  const int colours = tigetnum("colors");
  del_curterm(cur_term);
  set_curterm(before);
  return colours < 0 ? 0 : colours;
}
