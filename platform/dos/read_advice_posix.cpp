#include <fcntl.h>

#include "platform/dos/read_advice.h"

namespace dos {

void AdviseWillRead(const File& file, std::int64_t offset, std::int64_t length) {
  if (!file.is_open() || offset < 0 || length <= 0) return;
  (void)::posix_fadvise(static_cast<int>(file.handle()), static_cast<off_t>(offset),
                        static_cast<off_t>(length), POSIX_FADV_WILLNEED);
}

}  // namespace dos
