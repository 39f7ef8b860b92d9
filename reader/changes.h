#pragma once

#include <string>
#include <vector>

#include "reader/settings.h"

namespace kwset {

// One setting that the lines change, its values as kwinfo shows them.
struct Change {
  std::string label;
  std::string before;
  std::string after;
};

// Every setting whose shown value differs between the configuration as read
// and as the lines left it, in kwinfo's order; rules and the conflict check
// included.
std::vector<Change> ListChanges(const Settings& settings);

}  // namespace kwset
