#pragma once

#include <string>
#include <string_view>

#include "platform/dos/replace_file.h"

namespace installer {

// The notice for a failed whole-file save: the message itself, and, when the
// file was being rewritten in place, what became of its old contents.
std::string SaveFailureMessage(std::string_view message, const dos::SaveResult& result);

}  // namespace installer
