#pragma once

namespace dos {

// Every program end with a code travels as this exception up to main(), which
// restores the terminal and the interrupt key and returns the code.
struct ProgramExit {
  int code = 0;
};

// The end of a program whose terminal has gone (the window closed, the line
// hung up) while it waited for a key, whatever SIGHUP was set to: status 1,
// and whatever was still to be saved is named on standard error.
struct TerminalGone : ProgramExit {
  TerminalGone() : ProgramExit{1} {}
};

}  // namespace dos
