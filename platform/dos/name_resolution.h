#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dos {

// Turns a DOS-style file name into the host path that the programs open.
// When the name exists exactly as written it is returned unchanged. Otherwise
// each path component is looked up in its directory, first exactly, then
// ignoring the case of the letters a to z, so that "KW.EXE" finds "kw.exe" and
// "DATA/KW.TAG" finds "data/kw.tag". From the first component that matches
// nothing on, the rest of the name is kept as written, so a new file is
// created under the name as given.
std::string ResolveName(std::string_view name);

// True when the host path names an existing file or directory.
bool PathExists(const std::string& host_path);
bool IsDirectory(const std::string& host_path);

// The names in a folder ("." and ".." left out), in no set order; none when
// the folder cannot be read.
std::vector<std::string> DirectoryEntries(const std::string& host_folder);

// Makes a directory under the host name as given (its parent must be
// there); true when made or already a directory. On failure `why`, when
// given, gets the system's own words for the reason.
bool MakeDirectory(const std::string& host_path, std::string* why = nullptr);

}  // namespace dos
