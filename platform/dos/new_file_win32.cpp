/*
 * Writes the contents to a temporary file beside the target, closes it, then moves it to the final
 * name, so the target name appears only with the complete file. A failure at any step leaves that
 * name as it was.
 */
#include "platform/dos/new_file.h"
#include "platform/dos/temp_beside.h"
#include "platform/dos/wide_name.h"

namespace dos {
namespace {

Error WriteFailure(DWORD err) {
  // Only a full disk keeps its own code; any other write failure is told as kDiskWrite.
  return FromWin32Error(err) == Error::kDiskFull ? Error::kDiskFull : Error::kDiskWrite;
}

NewFile CannotCreate(DWORD err, Error* error) {
  if (error != nullptr) {
    *error = err == ERROR_FILE_NOT_FOUND ? Error::kPathNotFound : FromWin32Error(err);
  }
  return NewFile::kCannotCreate;
}

}  // namespace

NewFile CreateNewFile(const std::string& host_path, std::string_view contents, Error* error) {
  if (error != nullptr) *error = Error::kNone;
  std::string temp;
  HANDLE h = CreateTempBeside(host_path, temp);
  if (h == INVALID_HANDLE_VALUE) return CannotCreate(GetLastError(), error);
  const DWORD write_error = WriteAllTo(h, contents);
  const bool closed = CloseHandle(h) != 0;
  NewFile result = NewFile::kWriteFailed;
  if (write_error != 0 || !closed) {
    if (error != nullptr) *error = write_error != 0 ? WriteFailure(write_error) : Error::kDiskWrite;
  } else if (MoveFileExW(WideName(temp).c_str(), WideName(host_path).c_str(),
                         MOVEFILE_WRITE_THROUGH)) {
    // Without MOVEFILE_REPLACE_EXISTING the move refuses a name that is taken.
    return NewFile::kCreated;
  } else if (const DWORD err = GetLastError();
             err == ERROR_ALREADY_EXISTS || err == ERROR_FILE_EXISTS) {
    result = NewFile::kExists;
  } else {
    result = CannotCreate(err, error);
  }
  // Only failures get here: after a successful move the temporary name is gone. The move's error
  // was read beforehand, since this call may replace it.
  DeleteFileW(WideName(temp).c_str());
  return result;
}

}  // namespace dos
