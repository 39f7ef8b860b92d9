#include "platform/dos/save_name.h"

namespace dos {

// The Windows save takes its new file from CreateTempBeside and puts it in
// place with ReplaceFileW; it makes no names of this kind to clean up.
void RemoveStaleSaveNames(const std::string&) {}

}  // namespace dos
