#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// The separator the host puts between a directory and a name.
char DirectorySeparator();
// True for every character the host reads as separating directories.
bool IsDirectorySeparator(char c);
// The separator between the directories of PATH.
char PathListSeparator();
// How many leading characters of `path` are its root ("/", or a drive "C:\"
// or a share "\\server\share\" on Windows); 0 for a relative name.
std::size_t RootLength(std::string_view path);

// The full name of the running program's executable ("" when it cannot be had).
std::string OwnExecutablePath();

// `path` from the root: a relative path is taken from the current directory;
// "." and ".." components are folded away. "" when there is no current
// directory to be had.
std::string AbsolutePath(std::string_view path);

// The value of an environment variable, "" when it is not set.
std::string EnvironmentValue(const char* name);

// The PATH of the environment ("" when unset): on Windows read from the wide
// environment, as UTF-8 like every host name.
std::string PathVariable();

// The directories of a PATH list in order, empty entries left out. POSIX
// splits on ':'. Windows splits on ';' outside double quotes and takes the
// quotes away, as its command shell does ("C:\A;B";D is two entries).
std::vector<std::string> PathDirectories(std::string_view list);

}  // namespace dos
