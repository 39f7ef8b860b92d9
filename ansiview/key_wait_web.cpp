#include "ansiview/key_wait.h"

namespace ansiview {

// In the page the copy is shown by the page's console driver once the run
// has ended, and that is where the closing key is waited for.
void WaitForKey(int) {}

}  // namespace ansiview
