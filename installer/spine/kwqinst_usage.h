#pragma once

#include <span>
#include <string>
#include <string_view>

namespace installer {

// What `kwqinst --help` prints, every line ended by "\n".
std::string_view KwqinstHelpText();

// The one line of usage that wrong usage prints, with its "\n".
std::string_view KwqinstUsageLine();

// What is wrong with kwqinst's arguments (program name excluded), after
// --help and --version were looked for: "" when there are none but a "--".
// kwqinst takes no file names and no options of its own.
std::string KwqinstArgumentProblem(std::span<const std::string_view> args);

}  // namespace installer
