#pragma once

// The POSIX side of the link rule, for the other *_posix.cpp files.

#include <sys/stat.h>

#include <string>

#include "platform/dos/error.h"

namespace dos {

// The rule for hard links, given the file opened for writing at `path`: in a
// folder that a user other than the one running the program can write, a
// file with more than one name is written only when it belongs to the
// folder's owner. Anyone who can write the folder could have given it a
// second name there for someone else's file.
Error CheckHardLinks(const std::string& path, const struct stat& opened);

// The folder part of a host path ("." when there is none).
std::string FolderOfPath(const std::string& path);

}  // namespace dos
