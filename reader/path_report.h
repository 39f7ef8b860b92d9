#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_path.h"
#include "platform/dos/drive_map.h"
#include "platform/dos/locale_text.h"

// The report's sections about this machine rather than the reader's files:
// the configured paths as they resolve here, and the DOS drive map. Apart
// from report.h, so that what reads the report does not carry the drive map.

namespace kwinfo {

// What a configured path is to the reader.
enum class PathKind {
  kFolder,      // a folder it works in
  kProgram,     // a program it starts (the first word of the value)
  kFileFolder,  // a file it writes: the folder must be there
  kSwapFolder,  // the folder and start of name of its swap files: the folder must be there
};

// One configured path and what stands at it on this machine.
struct PathCheck {
  std::string_view label;  // the option's or the editor field's label
  std::string dos;         // the value as stored, CP437; "" when not set
  PathKind kind = PathKind::kFolder;
  dos::HostPlace place;  // for a kFileFolder path, the file itself; for kSwapFolder, the folder
  dos::PlaceState state = dos::PlaceState::kMissing;
};

// The section that tells, for every configured path, the host path it
// stands for and whether it is there: " LABEL  VALUE -> HOST: found". It
// starts with a blank line, as the sections before it end with none.
std::string FormatPaths(const std::vector<PathCheck>& checks, const dos::LocaleText& text);

// The drive map, a letter a line with its folder and where it was learnt.
std::string FormatDrives(const dos::DriveMap& drives, const dos::LocaleText& text);

}  // namespace kwinfo
