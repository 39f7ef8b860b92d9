#pragma once

#include <cstdint>

#include "platform/dos/file.h"

namespace dos {

// Tells the host that the bytes [offset, offset + length) of the open file
// will be read soon, so that it can start fetching them from the disk while
// the program works on what it has. The kernel's own read-ahead follows only
// forward reads; a search that walks a file backwards asks for each window
// before it needs it. Only a hint: nothing is read into the program, and a
// host that cannot take it ignores it.
void AdviseWillRead(const File& file, std::int64_t offset, std::int64_t length);

}  // namespace dos
