#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/drive_map.h"
#include "reader/path_report.h"
#include "reader/reader_info.h"

namespace kwinfo {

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
