#include "platform/dos/extended_attributes.h"

namespace dos {

// The page's file system keeps no extended attributes: there are none to
// read, and a new file has none to take off.
bool ReadExtendedAttributes(const std::string&, std::vector<ExtendedAttribute>& attributes) {
  attributes.clear();
  return true;
}

bool SetExtendedAttributes(int, const std::vector<ExtendedAttribute>&) { return true; }

}  // namespace dos
