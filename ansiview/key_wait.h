#pragma once

namespace ansiview {

// Waits for one key on the terminal `fd`, read raw and without echo; the
// whole key is consumed (all the bytes of an arrow or function key), and the
// terminal's modes are restored before returning. Returns at once when `fd`
// is not a terminal, and when the terminal goes away while waiting. A
// termination signal that arrives meanwhile restores the terminal first and
// then takes its usual effect.
void WaitForKey(int fd);

}  // namespace ansiview
