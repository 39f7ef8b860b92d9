#pragma once

#include <string_view>

namespace dos {

// DOS error codes, as the programs report and compare them.
enum class Error : int {
  kNone = 0,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kInvalidHandle = 6,
  kOutOfMemory = 8,
  kInvalidName = 123,
  kDiskRead = 100,
  kDiskWrite = 101,
  kFileNotOpen = 103,
  kDiskFull = 39,
};

// The classic wording of a failure ("File not found", "Access denied", ...).
std::string_view ErrorText(Error error);

// Maps a POSIX errno value to the nearest DOS error.
Error FromErrno(int err);

}  // namespace dos
