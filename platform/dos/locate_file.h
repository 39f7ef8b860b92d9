#pragma once

#include <string>
#include <string_view>

namespace dos {

// Where LocateFile looks besides the name itself.
struct SearchPlaces {
  std::string own_directory;  // the directory of the running program
  std::string path_variable;  // the PATH list, host separator (':' or ';')
};

// The places of this process: its executable's directory and PATH.
SearchPlaces ProcessSearchPlaces();

// Joins a directory and a name with the host separator, unless the directory
// is empty or already ends in one.
std::string JoinPath(std::string_view directory, std::string_view name);

// The directory part of a path ("" when it has none).
std::string DirectoryOf(std::string_view path);
// The name after the last directory separator (the whole path when it has none).
std::string BaseNameOf(std::string_view path);

// Looks for a file under the name itself, then in the program's own directory,
// then in each PATH directory in order (empty entries skipped). A directory
// never counts as the file. When found elsewhere than under the name itself,
// `path` becomes the joined name; otherwise it stays the name. An empty name is
// never found.
bool LocateFile(std::string_view name, std::string& path, const SearchPlaces& places);

}  // namespace dos
