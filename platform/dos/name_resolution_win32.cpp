#include <system_error>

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

std::vector<std::string> DirectoryEntries(const std::string& host_folder) {
  std::vector<std::string> names;
  std::string pattern = host_folder.empty() ? std::string("*") : host_folder;
  if (!host_folder.empty() && !IsDirectorySeparator(pattern.back())) pattern += '\\';
  if (!host_folder.empty()) pattern += '*';
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(WideName(pattern).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::wstring_view entry(found.cFileName);
    if (entry != L"." && entry != L"..") names.push_back(NarrowName(entry));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

bool MakeDirectory(const std::string& host_path, std::string* why) {
  if (host_path.empty()) {
    if (why != nullptr) *why = std::make_error_code(std::errc::no_such_file_or_directory).message();
    return false;
  }
  if (CreateDirectoryW(WideName(host_path).c_str(), nullptr) != 0) return true;
  const DWORD error = GetLastError();
  if (IsDirectory(host_path)) return true;
  // The words the C++ library gives the error (as on POSIX: "No such file or
  // directory"), not DOS's.
  if (why != nullptr) {
    *why = std::error_code(static_cast<int>(error), std::system_category())
               .default_error_condition()
               .message();
  }
  return false;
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
