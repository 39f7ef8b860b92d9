#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_path.h"
#include "platform/dos/drive_map.h"
#include "tools/kwinfo/reader_info.h"

namespace kwinfo {

// What a configured path is to the reader.
enum class PathKind {
  kFolder,      // a folder it works in
  kProgram,     // a program it starts (the first word of the value)
  kFileFolder,  // a file it writes: the folder must be there
};

// One configured path and what stands at it on this machine.
struct PathCheck {
  std::string_view label;  // the option's or the editor field's label
  std::string dos;         // the value as stored, CP437; "" when not set
  PathKind kind = PathKind::kFolder;
  dos::HostPlace place;  // for a kFileFolder path, the file itself
  dos::PlaceState state = dos::PlaceState::kMissing;
};

// Every path option of the main record and of the external editor setup,
// resolved through `drives` from the reader's folder (an absolute host path).
std::vector<PathCheck> CheckPaths(const ReaderInfo& info, const dos::DriveMap& drives,
                                  std::string_view reader_folder);

// True when a path that is set is missing or lies on an unmapped drive.
bool AnyProblem(const std::vector<PathCheck>& checks);

// The reader's drive map as the report tells it: its mappings and the
// absolute host folder of the reader, from the process's environment.
dos::DriveMap ReaderDriveMap(std::string_view reader_name, const ReaderInfo& info,
                             std::string& reader_folder);

}  // namespace kwinfo
