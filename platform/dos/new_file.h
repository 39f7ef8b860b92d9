#pragma once

#include <string>
#include <string_view>

#include "platform/dos/error.h"

namespace dos {

enum class NewFile {
  kCreated,
  kExists,        // something has the name already; it is left as it was
  kCannotCreate,  // no file could be made there (`error` tells why)
  kWriteFailed,   // the bytes could not be written (`error` tells why)
};

// Makes a new file at `host_path` holding `contents`, at once: another
// program finds no file by that name, or one with every byte in place, never
// a part of it. Whatever has the name already is never touched, a symbolic
// link included.
NewFile CreateNewFile(const std::string& host_path, std::string_view contents,
                      Error* error = nullptr);

}  // namespace dos
