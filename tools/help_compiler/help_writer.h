#pragma once

#include <string>
#include <vector>

#include "tools/help_compiler/help_topic.h"

namespace help_compiler {

// The bytes of KWQINST.HLP for topics in ascending number order. Throws
// std::runtime_error when the topics do not fit the format's fields.
std::string WriteHelpFile(const std::vector<CompiledTopic>& topics);

}  // namespace help_compiler
