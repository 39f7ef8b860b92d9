#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/dos/error.h"

namespace dos::host {

// What one call of the host moved: the bytes (0 at the end of the file, for a
// read), or the error that stopped it.
struct Transfer {
  std::size_t moved = 0;
  Error error = Error::kNone;
};

// One read or write of at most n bytes at the position, through the host's
// own call (an interrupted call is made again). File::Read and File::Write
// repeat them until all n bytes are moved, the file ends or an error comes.
Transfer ReadOnce(std::intptr_t handle, std::int64_t position, void* buffer, std::size_t n);
Transfer WriteOnce(std::intptr_t handle, std::int64_t position, const void* buffer, std::size_t n);

}  // namespace dos::host
