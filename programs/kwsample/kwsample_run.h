#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sample {

// The whole of kwsample: reads the arguments (program name excluded), writes
// the installation or explains itself, and returns the exit status: 0 done or
// usage asked for, 1 refused or failed (one line on `err`), 2 wrong usage.
int RunKwsample(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace sample
