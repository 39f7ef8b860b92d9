#pragma once

#include <chrono>
#include <ostream>
#include <string>

#include "tagutil/tag_file.h"

namespace tagutil {

// Appends the non-empty lines of the text file `input` (each cut to 55
// characters) to the tag file `output`, creating it when it does not exist.
// A fatal error writes its lines to `console` and throws dos::ProgramExit.
// The tag file is locked for the whole run; a run that holds it is waited for
// up to `lock_wait`.
void ConvertToTags(const std::string& input, const std::string& output, std::ostream& console,
                   std::chrono::milliseconds lock_wait = kLockWait);

// Appends every tag line of the tag file `input` to the text file `output`,
// creating it when it does not exist. Both files are locked for the run.
void ExtractTags(const std::string& input, const std::string& output, std::ostream& console,
                 std::chrono::milliseconds lock_wait = kLockWait);

}  // namespace tagutil
