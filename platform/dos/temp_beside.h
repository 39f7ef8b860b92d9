#pragma once

// Windows only: a file of a fresh name beside another, for the saves that
// write a whole file first and then put it in place in one step.

#include <windows.h>

#include <string>
#include <string_view>

namespace dos {

// Creates a new file (never an existing one) in the folder of `host_path`,
// under a name no other process picks; INVALID_HANDLE_VALUE and the Win32
// error in GetLastError() when none can be made. `temp` is its name.
HANDLE CreateTempBeside(const std::string& host_path, std::string& temp);

// Writes all of `bytes` at the handle's current position; 0, or the Win32
// error of the failing write.
DWORD WriteAllTo(HANDLE h, std::string_view bytes);

// A name in the folder of `host_path` that no file has now and no other
// process picks, for a file that a move makes (the old file's backup).
std::string FreeNameBeside(const std::string& host_path, std::string_view kind);

// The calls that write a saved file and put it in its place. The saves go
// through this table so that a test can make each of them fail the ways
// Windows can.
struct FilePlacing {
  // ReplaceFileW(replaced, replacement, backup, REPLACEFILE_IGNORE_MERGE_ERRORS).
  BOOL (*replace)(LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup);
  // MoveFileExW(from, to, flags).
  BOOL (*move)(LPCWSTR from, LPCWSTR to, DWORD flags);
  // WriteFile(file, bytes, count, put, nullptr).
  BOOL (*write)(HANDLE file, const void* bytes, DWORD count, DWORD* put);
  // SetEndOfFile(file).
  BOOL (*set_end)(HANDLE file);
  // FlushFileBuffers(file).
  BOOL (*flush)(HANDLE file);
};
FilePlacing& Placing();

}  // namespace dos
