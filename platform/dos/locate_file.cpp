#include "platform/dos/locate_file.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/dos/name_resolution.h"

namespace dos {
namespace {

bool IsPresentFile(std::string_view name) {
  std::string host = ResolveName(name);
  return PathExists(host) && !IsDirectory(host);
}

}  // namespace

SearchPlaces ProcessSearchPlaces() {
  SearchPlaces places;
  std::vector<char> buffer(4096);
  ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n > 0)
    places.own_directory =
        DirectoryOf(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
  if (const char* path = std::getenv("PATH")) places.path_variable = path;
  return places;
}

std::string JoinPath(std::string_view directory, std::string_view name) {
  std::string joined(directory);
  if (!joined.empty() && joined.back() != '/') joined += '/';
  joined += name;
  return joined;
}

std::string DirectoryOf(std::string_view path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

bool LocateFile(std::string_view name, std::string& path, const SearchPlaces& places) {
  if (name.empty()) return false;
  if (IsPresentFile(name)) {
    path = std::string(name);
    return true;
  }
  std::vector<std::string> directories;
  if (!places.own_directory.empty()) directories.push_back(places.own_directory);
  std::string_view list = places.path_variable;
  std::size_t pos = 0;
  while (pos <= list.size()) {
    std::size_t sep = list.find(':', pos);
    if (sep == std::string_view::npos) sep = list.size();
    if (sep > pos) directories.emplace_back(list.substr(pos, sep - pos));
    pos = sep + 1;
  }
  for (const std::string& dir : directories) {
    std::string candidate = JoinPath(dir, name);
    if (IsPresentFile(candidate)) {
      path = candidate;
      return true;
    }
  }
  return false;
}

}  // namespace dos
