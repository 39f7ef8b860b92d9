#pragma once

#include <ostream>
#include <string>

namespace tagutil {

// Appends the non-empty lines of the text file `input` (each cut to 55
// characters) to the tag file `output`, creating it when it does not exist.
// A fatal error writes its lines to `console` and throws dos::ProgramExit.
void ConvertToTags(const std::string& input, const std::string& output, std::ostream& console);

// Appends every tag line of the tag file `input` to the text file `output`,
// creating it when it does not exist.
void ExtractTags(const std::string& input, const std::string& output, std::ostream& console);

}  // namespace tagutil
