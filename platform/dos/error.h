#pragma once

#include <string>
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
  // Refusals of our own, made before a file is opened (no DOS code: quipper
  // reports them as access denied). FileErrorMessage words them.
  kNotRegularFile = 240,   // a FIFO, socket, device or folder where a file belongs
  kForeignLink = 241,      // a symbolic link neither the user nor the folder's owner made
  kDanglingLink = 242,     // a symbolic link to nothing, which a write would create
  kForeignHardLink = 243,  // a second name, in a folder others can write, of another's file
};

// The classic wording of a failure ("File not found", "Access denied", ...).
std::string_view ErrorText(Error error);

// True for the refusals above: the file was left alone on purpose.
bool IsRefusal(Error error);

// The line that tells why `name` could not be used: "KW.EXE is not a
// regular file" for a refusal, else "KW.EXE: File not found". The name is
// shown with its control characters made visible.
std::string FileErrorMessage(std::string_view name, Error error);

// Maps a POSIX errno value to the nearest DOS error.
Error FromErrno(int err);

}  // namespace dos
