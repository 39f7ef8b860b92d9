#pragma once

#include <ostream>
#include <string_view>

#include "platform/dos/error.h"
#include "tagutil/tag_file.h"

namespace tagutil {

// Ends the program with a fatal error: the line of its own (when there is
// one), then "Error <code> halting!". Throws dos::ProgramExit{code}.
[[noreturn]] void Halt(std::ostream& console, int code, std::string_view line = {});

// The failed tag file operation's lines and code.
[[noreturn]] void Halt(std::ostream& console, TagStatus status);

// The number a failed text file operation ends the program with, as the
// runtime reports I/O errors (a full disk is a write error, 101).
int IoErrorCode(dos::Error error);

}  // namespace tagutil
