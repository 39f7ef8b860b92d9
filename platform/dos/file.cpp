#include "platform/dos/file.h"

namespace dos {

Error ReadWholeFile(std::string_view name, std::string& contents) {
  File f;
  if (Error e = f.Open(name, File::Mode::kRead); e != Error::kNone) return e;
  std::int64_t size = f.Size();
  if (size < 0) return Error::kDiskRead;
  contents.resize(static_cast<std::size_t>(size));
  Error e = Error::kNone;
  std::size_t got = f.Read(contents.data(), contents.size(), &e);
  contents.resize(got);
  return e;
}

}  // namespace dos
