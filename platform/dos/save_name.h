#pragma once

// The name a whole-file save gives its new file for the moment of the rename,
// and the clean-up of such names a killed save left. On Windows the save
// puts its file in place with ReplaceFileW and leaves no such name.

#include <string>
#include <string_view>

namespace dos {

// "KWMAIN.CFG.<process>-<try>~" beside `path`: the process that made it is
// part of the name, so that a later save can tell a name left behind (POSIX).
std::string SaveNameFor(const std::string& path, int attempt);

// Removes the save names beside `path` (a host path) whose process no longer
// runs: the one moment a SIGKILL, which no handler sees, can leave one is
// between the new file's naming and its rename. Every save of the file does
// it first, and so does every program that reads the installation.
void RemoveStaleSaveNames(const std::string& path);

// True when `entry`, a name in the folder of a file named `base`, is the
// new file that a whole-file save of it writes before it takes the file's
// place, left there by a save that was cut off: "BASE.XXXXXX" (POSIX, made
// by mkostemp); ".new<process>-<count>-<clock>~" of a process that has
// ended (Windows, where the name tells no file). The journal's recovery
// removes such a file when it is younger than the journal.
bool IsLeftSaveFile(std::string_view entry, std::string_view base);

}  // namespace dos
