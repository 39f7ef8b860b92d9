#pragma once

#include <string_view>

namespace installer {

// What `kwqinst --help` prints, every line ended by "\n".
std::string_view KwqinstHelpText();

}  // namespace installer
