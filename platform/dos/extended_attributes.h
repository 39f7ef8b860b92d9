#pragma once

#include <string>
#include <vector>

namespace dos {

// An extended attribute of a file (an ACL is kept as one), by name.
struct ExtendedAttribute {
  std::string name;
  std::string value;
};

// Reads all of a file's extended attributes; false when they cannot be had.
// A file system without them gives none, and true.
bool ReadExtendedAttributes(const std::string& path, std::vector<ExtendedAttribute>& attributes);

// Gives the open file exactly these attributes: one the folder's default
// added is taken off again. False when one cannot be set.
bool SetExtendedAttributes(int fd, const std::vector<ExtendedAttribute>& attributes);

}  // namespace dos
