#pragma once

namespace dos {

// Every program end with a code travels as this exception up to main(), which
// restores the terminal and the interrupt key and returns the code.
struct ProgramExit {
  int code = 0;
};

}  // namespace dos
