#include "platform/dos/name_resolution.h"
#include "platform/dos/wide_name.h"

namespace dos {

bool PathExists(const std::string& host_path) {
  return AttributesOf(host_path) != INVALID_FILE_ATTRIBUTES;
}

bool IsDirectory(const std::string& host_path) {
  const DWORD attributes = AttributesOf(host_path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// DOS names are the host's own here: Windows matches them without regard to case.
std::string ResolveName(std::string_view name) { return std::string(name); }

}  // namespace dos
