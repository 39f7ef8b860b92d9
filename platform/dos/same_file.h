#pragma once

#include <string>

namespace dos {

// True when both host paths lead to one existing file, whether by the same
// name, by names that differ only in a folder's "." or "..", or through a
// symbolic or a hard link.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace dos
