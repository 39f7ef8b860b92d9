#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "reader/colour_set.h"
#include "reader/command_table.h"
#include "reader/external_editor_record.h"
#include "reader/keyboard_area.h"
#include "reader/main_record.h"

namespace kwinfo {

// What a reader executable holds: its three installation areas.
struct ReaderInfo {
  // Where the records lie in the file, as the installer finds them.
  std::int64_t main_position = -1;
  std::int64_t screen_position = -1;
  keyboard::KeyboardArea keyboard_area;
  installer::MainAreaRecord main{};
  installer::ColourSet colours{};
  keyboard::CommandTable keys{};
  std::vector<keyboard::DroppedEntry> dropped;  // third and later definitions
  // KWEXTED.CFG beside the executable, when it is there and can be read.
  std::optional<installer::ExternalEditorRecord> editor;
  std::string editor_problem;  // why a KWEXTED.CFG that is there was not read
};

// Reads the three areas of the executable and the external editor setup
// beside it, only reading. Returns "" on success, else one line that names
// the file and tells why it cannot be read or which area is missing or damaged. A KWEXTED.CFG that
// is missing leaves `editor` empty; one that cannot be read also sets `editor_problem`.
std::string ReadReaderInfo(std::string_view name, ReaderInfo& info);

// The line that tells a folder given where a file is wanted ("/tmp is a
// directory"), or "" when the name is not a folder.
std::string FolderGivenProblem(std::string_view name);

// Before the executable is read: a save of it that a crash cut off (its
// journal lies beside it) is undone, and a line saying so goes to `err`
// behind "PROGRAM: ". False when it could not be undone (the line says why).
bool RecoverInterruptedSave(std::string_view name, std::string_view program, std::ostream& err);

}  // namespace kwinfo
