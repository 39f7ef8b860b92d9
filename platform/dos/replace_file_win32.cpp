#include <string>

#include "platform/dos/file.h"
#include "platform/dos/name_resolution.h"
#include "platform/dos/replace_file.h"
#include "platform/dos/temp_beside.h"
#include "platform/dos/wide_name.h"

namespace dos {
namespace {

Error WriteError(DWORD err) {
  return FromWin32Error(err) == Error::kDiskFull ? Error::kDiskFull : Error::kDiskWrite;
}

bool SetEnd(HANDLE h, std::int64_t size) {
  LARGE_INTEGER to{};
  to.QuadPart = size;
  return SetFilePointerEx(h, to, nullptr, FILE_BEGIN) && Placing().set_end(h);
}

bool ReadAll(HANDLE h, std::string& bytes) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(h, &size) || size.QuadPart > 0x7FFFFFFF) return false;
  bytes.resize(static_cast<std::size_t>(size.QuadPart));
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    if (!ReadFile(h, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &got, nullptr) ||
        got == 0) {
      return false;
    }
    done += got;
  }
  return true;
}

// Rewrites the file itself: a new file would split its hard links, or none
// may be made in its folder. Nothing changes until the old contents are held
// and the new size is allocated; a later failure writes the old ones back.
SaveResult WriteInPlace(const std::string& path, std::string_view contents) {
  HANDLE h = OpenShared(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
  if (h == INVALID_HANDLE_VALUE) return {FromWin32Error(GetLastError()), SaveOutcome::kUnchanged};
  std::string old;
  if (!ReadAll(h, old)) {
    CloseHandle(h);
    return {Error::kDiskRead, SaveOutcome::kUnchanged};
  }
  const auto old_size = static_cast<std::int64_t>(old.size());
  const auto new_size = static_cast<std::int64_t>(contents.size());
  if (new_size > old_size && !SetEnd(h, new_size)) {
    const DWORD err = GetLastError();
    SetEnd(h, old_size);
    CloseHandle(h);
    return {WriteError(err), SaveOutcome::kUnchanged};
  }
  DWORD err = SetFilePointerEx(h, LARGE_INTEGER{}, nullptr, FILE_BEGIN) ? 0 : GetLastError();
  if (err == 0) err = WriteAllTo(h, contents);
  if (err == 0 && !SetEnd(h, new_size)) err = GetLastError();
  if (err == 0 && !Placing().flush(h)) err = GetLastError();
  if (err == 0) {
    if (!CloseHandle(h)) return {Error::kDiskWrite, SaveOutcome::kDamaged};
    return {Error::kNone, SaveOutcome::kWrittenInPlace};
  }
  const bool restored = SetFilePointerEx(h, LARGE_INTEGER{}, nullptr, FILE_BEGIN) &&
                        WriteAllTo(h, old) == 0 && SetEnd(h, old_size) && Placing().flush(h);
  const bool closed = CloseHandle(h) != 0;
  return {WriteError(err), restored && closed ? SaveOutcome::kRestored : SaveOutcome::kDamaged};
}

enum class Attempt { kDone, kFailed, kNeedsInPlace };

constexpr DWORD kMoveFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;

bool Exists(const std::wstring& wide) {
  return GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Puts the complete new file `temp` in the place of the old file `path`.
// ReplaceFileW keeps the old file's attributes, security and stream data;
// given a backup name it moves the old file there first, so that whichever
// step fails, one complete copy stands: under its own name, under the backup
// name (then put back), or the new one in its place. The backup goes once
// the new file is in place.
SaveResult PutInPlace(const std::wstring& path, const std::wstring& temp,
                      const std::wstring& backup) {
  if (Placing().replace(path.c_str(), temp.c_str(), backup.c_str())) {
    DeleteFileW(backup.c_str());
    return {Error::kNone, SaveOutcome::kReplaced};
  }
  const DWORD err = GetLastError();
  if (Exists(path) && !Exists(temp)) {
    // The new file took the name before the call failed: it is in place.
    DeleteFileW(backup.c_str());
    return {Error::kNone, SaveOutcome::kReplaced};
  }
  if (Exists(path)) {
    // The old file still stands (the replace failed before it moved, or
    // moved it back): a plain replacing move is the other way in.
    if (Exists(temp) && Placing().move(temp.c_str(), path.c_str(), kMoveFlags)) {
      DeleteFileW(backup.c_str());
      return {Error::kNone, SaveOutcome::kReplaced};
    }
    DeleteFileW(temp.c_str());
    if (Exists(backup)) DeleteFileW(backup.c_str());
    return {FromWin32Error(err), SaveOutcome::kUnchanged};
  }
  // Nothing under the name: the old file is the backup now.
  if (Exists(temp) && Placing().move(temp.c_str(), path.c_str(), kMoveFlags)) {
    DeleteFileW(backup.c_str());
    return {Error::kNone, SaveOutcome::kReplaced};
  }
  if (Exists(backup) && Placing().move(backup.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(temp.c_str());
    return {FromWin32Error(err), SaveOutcome::kUnchanged};
  }
  // Neither could take the name again: both files are kept where they are.
  return {FromWin32Error(err), SaveOutcome::kDamaged};
}

// The new contents in a fresh file beside the old one, then put in its place
// (PutInPlace); a move is the way for a file that was not there.
Attempt WriteAndReplace(const std::string& path, bool exists, std::string_view contents,
                        SaveResult& result) {
  std::string temp;
  HANDLE h = CreateTempBeside(path, temp);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD err = GetLastError();
    if (exists && err == ERROR_ACCESS_DENIED) return Attempt::kNeedsInPlace;
    result = {err == ERROR_FILE_NOT_FOUND ? Error::kPathNotFound : FromWin32Error(err),
              SaveOutcome::kUnchanged};
    return Attempt::kFailed;
  }
  const std::wstring wide_temp = FullWideName(temp);
  DWORD err = WriteAllTo(h, contents);
  if (err == 0 && !Placing().flush(h)) err = GetLastError();
  const bool closed = CloseHandle(h) != 0;
  if (err != 0 || !closed) {
    DeleteFileW(wide_temp.c_str());
    result = {err != 0 ? WriteError(err) : Error::kDiskWrite, SaveOutcome::kUnchanged};
    return Attempt::kFailed;
  }
  const std::wstring wide_path = FullWideName(path);
  if (!exists) {
    if (Placing().move(wide_temp.c_str(), wide_path.c_str(), kMoveFlags)) {
      result = {Error::kNone, SaveOutcome::kReplaced};
      return Attempt::kDone;
    }
    err = GetLastError();
    DeleteFileW(wide_temp.c_str());
    result = {FromWin32Error(err), SaveOutcome::kUnchanged};
    return Attempt::kFailed;
  }
  result = PutInPlace(wide_path, wide_temp, FullWideName(FreeNameBeside(path, "old")));
  return Attempt::kDone;
}

}  // namespace

SaveResult ReplaceFile(std::string_view name, std::string_view contents) {
  const std::string path = ResolveName(name);
  if (path.empty()) return {Error::kPathNotFound, SaveOutcome::kUnchanged};
  const DWORD attributes = AttributesOf(path);
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || IsReadOnly(path))) {
    return {Error::kAccessDenied, SaveOutcome::kUnchanged};
  }
  FileIdentity identity;
  if (exists) {
    HANDLE h = OpenShared(path, 0, OPEN_EXISTING);
    const bool known = h != INVALID_HANDLE_VALUE && IdentityOf(h, identity);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    if (!known) return {Error::kAccessDenied, SaveOutcome::kUnchanged};
  }
  SaveResult result;
  if (!exists || identity.links <= 1) {
    if (WriteAndReplace(path, exists, contents, result) != Attempt::kNeedsInPlace) return result;
  }
  return WriteInPlace(path, contents);
}

}  // namespace dos
