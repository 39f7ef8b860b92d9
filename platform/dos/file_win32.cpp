/*
 * Carries out File's opening, sizing, flushing and single transfers with Win32 calls. Open looks
 * at the name's attributes, then at the opened handle, and stores the handle only after the last
 * check, so a failed open leaves the file closed. The position is kept in the object: Seek makes
 * no host call, and ReadOnce and WriteOnce pass the offset along with each transfer.
 */
#include <windows.h>

#include <algorithm>

#include "platform/dos/file.h"
#include "platform/dos/file_transfer.h"
#include "platform/dos/name_resolution.h"
#include "platform/dos/wide_name.h"

namespace dos {
namespace {

// One transfer moves at most this much (the API counts in 32 bits).
constexpr std::size_t kMaxTransfer = std::size_t{1} << 30;

HANDLE HandleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// Splits the offset into the two 32-bit halves the API takes: 0x100000005 becomes OffsetHigh 1 and
// Offset 5.
OVERLAPPED At(std::int64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset) & 0xFFFFFFFFu);
  at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
  return at;
}

// SetEndOfFile works at the handle's own file pointer, so that is moved first. Reads and writes
// are not disturbed, as they bring their own offset.
bool SetEnd(HANDLE h, std::int64_t size) {
  LARGE_INTEGER to{};
  to.QuadPart = size;
  return SetFilePointerEx(h, to, nullptr, FILE_BEGIN) && SetEndOfFile(h);
}

}  // namespace

bool IsReadOnly(const std::string& host_path) {
  const DWORD attributes = AttributesOf(host_path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

Error File::Open(std::string_view name, Mode mode) {
  Close();
  if (name.empty()) return Error::kFileNotFound;
  std::string path = ResolveName(name);
  const DWORD attributes = AttributesOf(path);
  // Attributes that cannot be had count as a missing file here; the open below then reports the
  // actual error.
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return Error::kNotRegularFile;
  if (mode != Mode::kRead && exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return Error::kAccessDenied;
  }
  const DWORD access = mode == Mode::kRead ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
  // An existing file is emptied rather than made anew, so that it keeps its
  // attributes, as a truncating open keeps them on DOS.
  const DWORD disposition = mode == Mode::kCreate ? OPEN_ALWAYS : OPEN_EXISTING;
  HANDLE h = OpenShared(path, access, disposition);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD err = GetLastError();
    // OPEN_ALWAYS makes a file that is missing, so this error is taken to mean that its directory
    // is missing.
    if (err == ERROR_FILE_NOT_FOUND && mode == Mode::kCreate) return Error::kPathNotFound;
    return FromWin32Error(err);
  }
  // A device (NUL, CON, a COM port) or a named pipe is no file to read areas
  // from, and a pipe would hold the read until a writer came.
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    return Error::kNotRegularFile;
  }
  if (mode == Mode::kCreate && !SetEnd(h, 0)) {
    // The error is fetched before CloseHandle, which could overwrite it.
    const DWORD err = GetLastError();
    CloseHandle(h);
    return FromWin32Error(err);
  }
  handle_ = reinterpret_cast<std::intptr_t>(h);
  position_ = 0;
  host_path_ = std::move(path);
  return Error::kNone;
}

Error File::Close() {
  if (!is_open()) return Error::kNone;
  const bool closed = CloseHandle(HandleOf(handle_)) != 0;
  // Cleared even when closing failed, so that the destructor does not close the same handle again.
  handle_ = kNoHandle;
  return closed ? Error::kNone : FromWin32Error(GetLastError());
}

Error File::Seek(std::int64_t offset) {
  if (!is_open()) return Error::kFileNotOpen;
  // Only a negative offset is refused; one past the end of the file is accepted.
  if (offset < 0) return Error::kDiskRead;
  position_ = offset;
  return Error::kNone;
}

std::int64_t File::Size() const {
  LARGE_INTEGER size{};
  if (!is_open() || !GetFileSizeEx(HandleOf(handle_), &size)) return -1;
  return size.QuadPart;
}

namespace host {

Transfer ReadOnce(std::intptr_t handle, std::int64_t position, void* buffer, std::size_t n) {
  OVERLAPPED at = At(position);
  DWORD got = 0;
  // A larger request is shortened, and the loop in File::Read asks for the rest: 3 GiB takes at
  // least three calls.
  const auto ask = static_cast<DWORD>(std::min(n, kMaxTransfer));
  if (!ReadFile(HandleOf(handle), buffer, ask, &got, &at)) {
    // A read that starts at or past the end fails with this code when an offset is given. It is
    // passed on as zero bytes without an error, which File::Read takes for the end of the file.
    if (GetLastError() == ERROR_HANDLE_EOF) return {0, Error::kNone};
    return {0, Error::kDiskRead};
  }
  return {got, Error::kNone};
}

Transfer WriteOnce(std::intptr_t handle, std::int64_t position, const void* buffer, std::size_t n) {
  OVERLAPPED at = At(position);
  DWORD put = 0;
  const auto ask = static_cast<DWORD>(std::min(n, kMaxTransfer));
  // File::Write calls this only while bytes remain, so moving none counts as a failure even when
  // WriteFile reports success.
  if (!WriteFile(HandleOf(handle), buffer, ask, &put, &at) || put == 0) {
    const DWORD err =
        put == 0 && GetLastError() == ERROR_SUCCESS ? ERROR_DISK_FULL : GetLastError();
    return {0, FromWin32Error(err) == Error::kDiskFull ? Error::kDiskFull : Error::kDiskWrite};
  }
  return {put, Error::kNone};
}

}  // namespace host

Error File::Sync() {
  if (!is_open()) return Error::kFileNotOpen;
  return FlushFileBuffers(HandleOf(handle_)) ? Error::kNone : Error::kDiskWrite;
}

bool File::StillAtItsName() const {
  if (!is_open()) return false;
  FileIdentity open_file;
  FileIdentity named;
  // Access 0 is enough to ask for a file's identity and needs no right to read its contents. Both
  // handles stay open until both identities have been fetched.
  HANDLE h = OpenShared(host_path_, 0, OPEN_EXISTING);
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool known = IdentityOf(HandleOf(handle_), open_file) && IdentityOf(h, named);
  CloseHandle(h);
  return known && open_file == named;
}

// A file's room is found as it is written.
void File::Reserve(std::size_t /*n*/) {}

Error File::Truncate() {
  if (!is_open()) return Error::kFileNotOpen;
  // The file ends at the current position afterwards: it is cut there, or extended when the
  // position lies past its end.
  return SetEnd(HandleOf(handle_), position_) ? Error::kNone : FromWin32Error(GetLastError());
}

}  // namespace dos
