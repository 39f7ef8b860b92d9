#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "installer/colour_set.h"
#include "installer/main_record.h"
#include "keyboard/command_table.h"

namespace kwinfo {

// What a reader executable holds: its three installation areas.
struct ReaderInfo {
  installer::MainAreaRecord main{};
  installer::ColourSet colours{};
  keyboard::CommandTable keys{};
  std::vector<keyboard::DroppedEntry> dropped;  // third and later definitions
};

// Reads the three areas of the executable, only reading the file. Returns ""
// on success, else one line that tells what is missing or damaged.
std::string ReadReaderInfo(std::string_view name, ReaderInfo& info);

}  // namespace kwinfo
