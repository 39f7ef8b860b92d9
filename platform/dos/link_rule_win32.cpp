#include "platform/dos/link_rule.h"
#include "platform/dos/name_resolution.h"

namespace dos {

// Windows keeps its own rules for reparse points and gives links only to
// those allowed to make them; the name is used as it stands.
Error FollowAllowedLinks(const std::string& host_path, LinkUse, std::string& target) {
  target = host_path;
  return Error::kNone;
}

bool NameTaken(const std::string& host_path) { return PathExists(host_path); }

}  // namespace dos
