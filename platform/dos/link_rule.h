#pragma once

#include <string>

#include "platform/dos/error.h"

namespace dos {

// What a file is opened for: a write may not create a file at the end of a
// dangling link, and is refused on a second name of another user's file.
enum class LinkUse { kRead, kWrite };

// The file `host_path` leads to, following its symbolic links only where each
// link was made by the user running the program, or by the owner of the
// folder it lies in when it leads to that owner's own file; any other link is
// refused (kForeignLink), in every folder, so that a program run by root in a
// folder another user can write never reads or writes where that user points.
// For a write, a link that leads to nothing is refused too (kDanglingLink):
// writing through it would make a file wherever it points. A name that is
// no link is its own target, existing or not.
Error FollowAllowedLinks(const std::string& host_path, LinkUse use, std::string& target);

// True when the name is taken by anything, a dangling link included.
bool NameTaken(const std::string& host_path);

}  // namespace dos
