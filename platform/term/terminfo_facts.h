#pragma once

// What kwqinst needs to know of a terminal type from its terminfo description.
//
// Declared outside namespace term: ncurses' term.h, which the definition
// needs, declares a global `struct term` and would clash with it.
struct TerminfoFacts {
  bool found = false;  // the description exists
  int colours = 0;     // 0 for a terminal without colours
  // The terminal can move its cursor to a given place (`cup`); a full-screen
  // program cannot draw without it.
  bool addresses_cursor = false;
};
TerminfoFacts ReadTerminfo(const char* term_name);
