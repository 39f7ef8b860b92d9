#pragma once

#include <string>
#include <string_view>

#include "platform/dos/drive_map.h"

namespace dos {

// A path of the reader's own (as its configuration stores it) on this machine.
struct HostPlace {
  bool mapped = false;  // false: its drive has no folder here
  char drive = 0;       // the drive it lies on (upper case), 0 when none can be told
  std::string host;     // the host path, each name found in any case as the programs find names
};

// Turns the DOS path `dos_path` ("D:\DIR\FILE", "\DIR", "DIR\FILE") into the
// host path it means. A drive letter takes its folder from `drives`; a path
// without one lies on the drive that holds `reader_folder` (the reader's
// current directory), and a relative path counts from that folder. "." and
// ".." are folded, never climbing above the drive's folder; a path on an
// unmapped drive stays unresolved.
HostPlace ResolveDosPath(const DriveMap& drives, std::string_view dos_path,
                         std::string_view reader_folder);

// What is at a resolved place.
enum class PlaceState { kFound, kMissing, kDriveNotMapped };
std::string_view PlaceStateText(PlaceState state);  // "found", "missing", "drive not mapped"

// A folder the reader works in; a program (or any file) it opens.
PlaceState FolderState(const HostPlace& place);
PlaceState FileState(const HostPlace& place);

}  // namespace dos
