#pragma once

namespace ansiview {

enum class KeyWait {
  kKey,           // a key was pressed
  kNoTerminal,    // `fd` is no terminal: nothing to wait for
  kTerminalGone,  // the terminal went away while waiting
};

// Waits for one key on the terminal `fd`, read raw and without echo; the
// whole key is consumed (all the bytes of an arrow or function key), and the
// terminal's modes are restored before returning. Returns at once when `fd`
// is not a terminal, and when the terminal goes away while waiting. A
// termination signal that arrives meanwhile restores the terminal first and
// then takes its usual effect.
KeyWait WaitForKey(int fd);

}  // namespace ansiview
