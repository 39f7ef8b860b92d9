#pragma once

#include <cstddef>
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

// Reads the bytes [offset, offset + n) into the buffer only as far as the
// host holds them in memory already, without waiting for the disk. Returns
// how many arrived: n when all were there, fewer (0 included) when the rest
// must come from the disk, or when the host cannot tell. The file position
// is not moved. Asking the disk ahead costs time of its own on a file that
// is all in memory; this tells the two cases apart.
std::size_t ReadIfInMemory(const File& file, std::int64_t offset, void* buffer, std::size_t n);

}  // namespace dos
