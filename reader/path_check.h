#pragma once

#include <string>
#include <string_view>

#include "platform/dos/dos_path.h"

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

}  // namespace kwinfo
