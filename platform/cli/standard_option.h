#pragma once

#include <string_view>

namespace cli {

enum class StandardOption { kNone, kHelp, kVersion };

// The first "--help" or "--version" among the arguments (program name
// excluded), looked for before a program applies its own rules, so that
// both answer the same way everywhere. A "--" ends the search: what follows
// it is the program's, a file named "--help" included.
template <class Args>
StandardOption FindStandardOption(const Args& args) {
  for (const auto& arg : args) {
    const std::string_view text(arg);
    if (text == "--") break;
    if (text == "--help") return StandardOption::kHelp;
    if (text == "--version") return StandardOption::kVersion;
  }
  return StandardOption::kNone;
}

}  // namespace cli
