#include "platform/dos/pending_removal.h"

namespace dos {

// Windows has no POSIX signals to end a program between two calls; the
// console's control events go to the programs' own handler. Nothing is kept.
void PendingRemoval::Register(const std::string&) {}
PendingRemoval::~PendingRemoval() = default;
void PendingRemoval::Release() {}
void RemovePendingFiles() {}

}  // namespace dos
