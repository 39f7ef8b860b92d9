#include "ansiview/key_wait.h"

namespace ansiview {

// In the page the copy is shown by the page's console driver once the run
// has ended, and that is where the closing key is waited for: here there is
// no terminal to wait on.
KeyWait WaitForKey(int) { return KeyWait::kNoTerminal; }

}  // namespace ansiview
