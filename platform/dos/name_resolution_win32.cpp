#include "platform/dos/host_path.h"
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

bool MakeDirectory(const std::string& host_path) {
  if (host_path.empty()) return false;
  return CreateDirectoryW(WideName(host_path).c_str(), nullptr) != 0 || IsDirectory(host_path);
}

// DOS names are the host's own here: Windows matches them without regard to
// case. Of an existing file the name is given as the folder spells it, so
// that what the programs tell names the file as the user sees it.
std::string ResolveName(std::string_view name) {
  std::string resolved(name);
  if (name.empty() || name.find_first_of("*?") != std::string_view::npos) return resolved;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(WideName(resolved).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return resolved;
  FindClose(search);
  std::size_t last = resolved.size();
  while (last > 0 && !IsDirectorySeparator(resolved[last - 1])) --last;
  const std::string spelled = NarrowName(found.cFileName);
  // A root, "." or ".." has no name of its own to take.
  if (last < resolved.size() && resolved.substr(last) != "." && resolved.substr(last) != ".." &&
      spelled.find('?') == std::string::npos) {
    resolved.replace(last, std::string::npos, spelled);
  }
  return resolved;
}

}  // namespace dos
