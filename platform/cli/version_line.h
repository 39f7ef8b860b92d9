#pragma once

#include <string>
#include <string_view>

namespace cli {

// "kwqinst (Quillpost support programs) 1.04": the first line of --version.
std::string VersionLine(std::string_view program);

// The whole answer to --version: the version line, the copyright and the
// licence, every line ended by "\n".
std::string VersionText(std::string_view program);

}  // namespace cli
