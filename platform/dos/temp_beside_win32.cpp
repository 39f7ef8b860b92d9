/*
 * Finds or creates uniquely named files beside a given one and writes bytes to them.
 * FreeNameBeside only looks for a name, while CreateTempBeside makes the file and hands its open
 * handle to the caller. Writes go through the table that Placing returns, which the whole process
 * shares.
 */
#include <algorithm>
#include <atomic>
#include <chrono>

#include "platform/dos/host_path.h"
#include "platform/dos/temp_beside.h"
#include "platform/dos/wide_name.h"

namespace dos {
namespace {

constexpr int kNameTries = 100;

}  // namespace

std::string FreeNameBeside(const std::string& host_path, std::string_view kind) {
  static std::atomic<unsigned> count{0};
  // Ends just past the last separator: 2 for "D/A.TXT", or 0 when there is no folder part.
  std::size_t name = host_path.size();
  while (name > 0 && !IsDirectorySeparator(host_path[name - 1])) --name;
  std::string free;
  for (int i = 0; i < kNameTries; ++i) {
    free = host_path.substr(0, name) + "." + std::string(kind) +
           std::to_string(GetCurrentProcessId()) + "-" + std::to_string(count++) + "~";
    // Nothing is created here, so the name is not reserved.
    if (GetFileAttributesW(WideName(free).c_str()) == INVALID_FILE_ATTRIBUTES) break;
  }
  return free;
}

namespace {

BOOL Replace(LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup) {
  return ReplaceFileW(replaced, replacement, backup, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                      nullptr);
}

BOOL Move(LPCWSTR from, LPCWSTR to, DWORD flags) { return MoveFileExW(from, to, flags); }

BOOL Write(HANDLE file, const void* bytes, DWORD count, DWORD* put) {
  return WriteFile(file, bytes, count, put, nullptr);
}

}  // namespace

FilePlacing& Placing() {
  static FilePlacing placing{Replace, Move, Write, SetEndOfFile, FlushFileBuffers};
  return placing;
}

HANDLE CreateTempBeside(const std::string& host_path, std::string& temp) {
  static std::atomic<unsigned> count{0};
  std::size_t name = host_path.size();
  while (name > 0 && !IsDirectorySeparator(host_path[name - 1])) --name;
  const std::string folder = host_path.substr(0, name);
  // Read once for all tries; the counter alone makes each name differ from the last.
  const auto clock =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  for (int i = 0; i < kNameTries; ++i) {
    temp = folder + ".new" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(count++) +
           "-" + std::to_string(clock % 1000000) + "~";
    // CREATE_NEW makes the check and the creation one step, and share mode 0 keeps others from
    // opening the file while the handle is open.
    HANDLE h = CreateFileW(WideName(temp).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                           CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Only a taken name is worth another try; any other error goes straight back, still in
    // GetLastError().
    if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return h;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return INVALID_HANDLE_VALUE;
}

DWORD WriteAllTo(HANDLE h, std::string_view bytes) {
  constexpr std::size_t kMaxTransfer = std::size_t{1} << 30;
  while (!bytes.empty()) {
    DWORD put = 0;
    // The minimum is taken before the cast, since a size past 32 bits would be cut short by it.
    const auto ask = static_cast<DWORD>(std::min(bytes.size(), kMaxTransfer));
    if (!Placing().write(h, bytes.data(), ask, &put)) return GetLastError();
    // A write that succeeds with no bytes put would otherwise repeat forever.
    if (put == 0) return ERROR_DISK_FULL;
    bytes.remove_prefix(put);
  }
  return 0;
}

}  // namespace dos
