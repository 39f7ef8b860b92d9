#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "reader/settings.h"

namespace kwset {

// What a write did: the names of the files it changed, or why it failed.
struct WriteResult {
  std::vector<std::string> written;
  std::string failure;  // empty on success
};

// Writes what the settings changed, and only that: the areas of KW.EXE in
// place (today's date with its old time of day as its stamp), KW.HLP's key
// fields when a key changed, exactly as the keyboard editor updates them,
// and KWEXTED.CFG as a whole new file. Every check that can be made comes
// before the first byte is written; a failure after that puts the old bytes
// of every file back.
WriteResult WriteSettings(const Settings& settings, std::time_t now);

}  // namespace kwset
