#include "platform/dos/save_signals.h"

namespace dos {

// The Windows console ends a program by a control event, not by a signal
// that can be held back; a save there relies on its journal alone.
SaveSignalHold::SaveSignalHold() = default;
SaveSignalHold::~SaveSignalHold() = default;

// Windows has no file-size limit signal.
void IgnoreFileSizeLimitSignal() {}

}  // namespace dos
