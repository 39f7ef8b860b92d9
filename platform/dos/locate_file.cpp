/*
 * Finds a file by trying the name as given, then joining it to the program's own directory and to
 * each PATH directory until one names a present file. Each try goes through ResolveName, so the
 * host's name matching applies, and a directory is passed over. The path helpers work on text
 * alone and never touch the disk.
 */
#include "platform/dos/locate_file.h"

#include <vector>

#include "platform/dos/host_path.h"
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
  if (std::string self = OwnExecutablePath(); !self.empty())
    places.own_directory = DirectoryOf(self);
  places.path_variable = PathVariable();
  return places;
}

std::string JoinPath(std::string_view directory, std::string_view name) {
  std::string joined(directory);
  if (!joined.empty() && !IsDirectorySeparator(joined.back())) joined += DirectorySeparator();
  joined += name;
  return joined;
}

std::string DirectoryOf(std::string_view path) {
  std::size_t slash = path.size();
  while (slash > 0 && !IsDirectorySeparator(path[slash - 1])) --slash;
  const std::size_t root = RootLength(path);
  // A root keeps its separator, since cutting it would change the meaning: with a root length of
  // 1, "/kw.exe" gives "/", while "bin/kw.exe" gives "bin".
  if (slash == 0 || slash <= root) return std::string(path.substr(0, root));
  return std::string(path.substr(0, slash - 1));
}

bool LocateFile(std::string_view name, std::string& path, const SearchPlaces& places) {
  if (name.empty()) return false;
  if (IsPresentFile(name)) {
    // The name is stored as given, not as ResolveName spelled it, so whoever opens it must resolve
    // it again.
    path = std::string(name);
    return true;
  }
  std::vector<std::string> directories;
  if (!places.own_directory.empty()) directories.push_back(places.own_directory);
  for (std::string& dir : PathDirectories(places.path_variable))
    directories.push_back(std::move(dir));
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

namespace dos {

std::string BaseNameOf(std::string_view path) {
  std::size_t base = path.size();
  while (base > 0 && !IsDirectorySeparator(path[base - 1])) --base;
  return std::string(path.substr(base));
}

}  // namespace dos
