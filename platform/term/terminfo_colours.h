#pragma once

// The colour count of a terminal type from its terminfo description, 0 for
// a terminal without colours, -1 when the description cannot be found.
//
// Declared outside namespace term: ncurses' term.h, which the definition
// needs, declares a global `struct term` and would clash with it.
int TerminfoColours(const char* term_name);
