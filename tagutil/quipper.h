#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tagutil {

// The whole program: reads the arguments (program name excluded), then shows
// the usage text or runs a conversion, writing its messages to `console`.
// Returns normally for exit code 0; a fatal error throws dos::ProgramExit.
void RunQuipper(const std::vector<std::string>& args, std::ostream& console);

}  // namespace tagutil
