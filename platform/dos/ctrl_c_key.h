#pragma once

// Windows only.

#include <windows.h>

namespace dos {

// For a console control handler: with processed input off, Ctrl+C is a key,
// yet some consoles (wine's among them) still signal it. Then the press is
// put into the console's input as the key it is and true is returned (the
// signal is handled); otherwise false, and the signal takes its course.
bool TakeCtrlCAsKey(DWORD control_event);

}  // namespace dos
