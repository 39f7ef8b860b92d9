#include "platform/dos/read_advice.h"

namespace dos {

// The Windows cache manager reads ahead by its own pattern detection, and a
// read that must not wait for the disk has no counterpart there: both hints
// are left to the host.
void AdviseWillRead(const File& /*file*/, std::int64_t /*offset*/, std::int64_t /*length*/) {}

std::size_t ReadIfInMemory(const File& /*file*/, std::int64_t /*offset*/, void* /*buffer*/,
                           std::size_t /*n*/) {
  return 0;
}

}  // namespace dos
