#include "platform/dos/dos_path.h"

#include <cctype>
#include <vector>

#include "platform/dos/host_path.h"
#include "platform/dos/locate_file.h"
#include "platform/dos/name_resolution.h"

namespace dos {
namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The names of a DOS path after its drive, with "." and ".." folded.
std::vector<std::string_view> Names(std::string_view path) {
  std::vector<std::string_view> names;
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
  return names;
}

}  // namespace

HostPlace ResolveDosPath(const DriveMap& drives, std::string_view dos_path,
                         std::string_view reader_folder) {
  HostPlace place;
  std::string base;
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
    const bool rooted = !rest.empty() && (rest.front() == '\\' || rest.front() == '/');
    if (rooted) {
      const DriveMapping* mapping = place.drive != 0 ? drives.Find(place.drive) : nullptr;
      if (mapping == nullptr) return place;
      base = mapping->folder;
    } else {
      base = std::string(reader_folder);
    }
  }
  place.mapped = true;
  std::string host = base;
  for (std::string_view name : Names(rest)) host = JoinPath(host, name);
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
