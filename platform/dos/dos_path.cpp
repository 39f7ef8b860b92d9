#include "platform/dos/dos_path.h"

#include <cctype>
#include <vector>

#include "platform/dos/host_path.h"
#include "platform/dos/locate_file.h"
#include "platform/dos/name_resolution.h"

namespace dos {
namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Appends the names of a path to `names`, folding "." and ".." against
// them; a ".." with nothing left to climb stays where it is, as "C:\.." is
// "C:\" to DOS.
void FoldNames(std::string_view path, std::vector<std::string_view>& names) {
  std::size_t pos = 0;
  while (pos <= path.size()) {
    std::size_t end = path.find_first_of("\\/", pos);
    if (end == std::string_view::npos) end = path.size();
    std::string_view name = path.substr(pos, end - pos);
    if (name == "..") {
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
    pos = end + 1;
  }
}

}  // namespace

HostPlace ResolveDosPath(const DriveMap& drives, std::string_view dos_path,
                         std::string_view reader_folder) {
  HostPlace place;
  std::string_view base;
  // The names below `base` that the path starts from, host names for the
  // reader's own folders.
  std::vector<std::string_view> names;
  std::string_view rest = dos_path;
  if (rest.size() >= 2 && IsLetter(rest[0]) && rest[1] == ':') {
    // "C:DIR" counts from the drive's root too: the reader's current
    // directory on another drive cannot be known here.
    place.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
    rest.remove_prefix(2);
    const DriveMapping* mapping = drives.Find(place.drive);
    if (mapping == nullptr) return place;
    base = mapping->folder;
  } else {
    place.drive = drives.DriveHolding(reader_folder);
    const DriveMapping* mapping = place.drive != 0 ? drives.Find(place.drive) : nullptr;
    const bool rooted = !rest.empty() && (rest.front() == '\\' || rest.front() == '/');
    if (rooted) {
      if (mapping == nullptr) return place;
      base = mapping->folder;
    } else {
      // The reader's current directory is its own folder: ".." climbs from
      // there, up to its drive's folder, or the host's root when no drive
      // holds it.
      base = mapping != nullptr ? std::string_view(mapping->folder)
                                : reader_folder.substr(0, RootLength(reader_folder));
      FoldNames(reader_folder.substr(base.size()), names);
    }
  }
  FoldNames(rest, names);
  place.mapped = true;
  std::string host(base);
  for (std::string_view name : names) host = JoinPath(host, name);
  place.host = ResolveName(host);
  return place;
}

std::string_view PlaceStateText(PlaceState state) {
  switch (state) {
    case PlaceState::kFound: return "found";
    case PlaceState::kMissing: return "missing";
    case PlaceState::kDriveNotMapped: return "drive not mapped";
  }
  return {};
}

PlaceState FolderState(const HostPlace& place) {
  if (!place.mapped) return PlaceState::kDriveNotMapped;
  return IsDirectory(place.host) ? PlaceState::kFound : PlaceState::kMissing;
}

PlaceState FileState(const HostPlace& place) {
  if (!place.mapped) return PlaceState::kDriveNotMapped;
  return PathExists(place.host) && !IsDirectory(place.host) ? PlaceState::kFound
                                                            : PlaceState::kMissing;
}

}  // namespace dos
