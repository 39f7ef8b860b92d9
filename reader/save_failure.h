#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "platform/dos/replace_file.h"

namespace installer {

// A save of the reader (kwqinst's Quit, the keyboard editor's W, kwset)
// waits this long for another program's save of the same file to end.
inline constexpr std::chrono::milliseconds kSaveLockWait{10000};
// The endings of a save's notice, after the file's name, when another
// program holds the file or changed it since it was read.
inline constexpr std::string_view kBeingSavedByAnother =
    " is being saved by another program; nothing written";
inline constexpr std::string_view kChangedByAnother =
    " was changed by another program while the installation program ran; nothing written";

// The notice for a failed whole-file save: the message itself, and, when the
// file was being rewritten in place, what became of its old contents.
std::string SaveFailureMessage(std::string_view message, const dos::SaveResult& result);

}  // namespace installer
