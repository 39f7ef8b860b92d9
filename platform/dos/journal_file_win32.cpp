/*
 * Does the journal's work with Win32 handles and file attributes. Creation writes in chunks,
 * flushes, closes and, after a failure, deletes what it made. Reading looks at the attributes
 * before it opens the name, then checks that the handle is a disk file. Removal of a journal and
 * of a plain file share one path here.
 */
#include <algorithm>

#include "platform/dos/journal_file.h"
#include "platform/dos/wide_name.h"

namespace dos {

Error CreateJournalFile(const std::string& host_path, std::string_view bytes) {
  // CREATE_NEW refuses a name that is taken, a link included.
  HANDLE h = CreateFileW(WideName(host_path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                         CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD err = GetLastError();
    return err == ERROR_FILE_EXISTS || err == ERROR_ALREADY_EXISTS ? Error::kAccessDenied
                                                                   : FromWin32Error(err);
  }
  std::size_t done = 0;
  DWORD err = 0;
  while (done < bytes.size() && err == 0) {
    // WriteFile takes a 32-bit count, so a step is capped at 1 GiB: 2.5 GiB goes out as 1, 1 and
    // 0.5.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD put = 0;
    if (!WriteFile(h, bytes.data() + done, chunk, &put, nullptr)) {
      err = GetLastError();
    } else if (put == 0) {
      // A write that succeeds with zero bytes would repeat forever, so it ends the loop as a full
      // disk.
      err = ERROR_DISK_FULL;
    }
    done += put;
  }
  if (err == 0 && !FlushFileBuffers(h)) err = GetLastError();
  if (!CloseHandle(h) && err == 0) err = GetLastError();
  if (err != 0) {
    // The handle shared reading only, so the delete has to come after CloseHandle.
    DeleteFileW(WideName(host_path).c_str());
    // A caller sees just two outcomes once the file exists: disk full, or a general write error.
    return FromWin32Error(err) == Error::kDiskFull ? Error::kDiskFull : Error::kDiskWrite;
  }
  return Error::kNone;
}

JournalRead ReadJournalFile(const std::string& host_path, std::string& bytes) {
  const DWORD attributes = AttributesOf(host_path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return JournalRead::kAbsent;
  if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
    return JournalRead::kNotRegular;
  }
  HANDLE h = OpenShared(host_path, GENERIC_READ, OPEN_EXISTING);
  if (h == INVALID_HANDLE_VALUE) return JournalRead::kFailed;
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    return JournalRead::kNotRegular;
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(h, &size)) {
    CloseHandle(h);
    return JournalRead::kFailed;
  }
  bytes.assign(static_cast<std::size_t>(size.QuadPart), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    // An error and an early end of file both stop the loop, and the resize below keeps only the
    // bytes that arrived.
    if (!ReadFile(h, bytes.data() + done, chunk, &got, nullptr) || got == 0) break;
    done += got;
  }
  CloseHandle(h);
  bytes.resize(done);
  return JournalRead::kRead;
}

bool RemoveJournalFile(const std::string& host_path) { return RemoveFileAt(host_path); }

bool RemoveFileAt(const std::string& host_path) {
  if (DeleteFileW(WideName(host_path).c_str())) return true;
  const DWORD err = GetLastError();
  return err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND;
}

std::uint64_t FileIdOf(const File& file) {
  FileIdentity identity;
  if (!file.is_open() || !IdentityOf(reinterpret_cast<HANDLE>(file.handle()), identity)) return 0;
  // Joins two 32-bit halves: high 1 and low 5 give 0x100000005.
  return (static_cast<std::uint64_t>(identity.index_high) << 32) | identity.index_low;
}

bool StampOfPlainFile(const std::string& host_path, Stamp& stamp) {
  const DWORD attributes = AttributesOf(host_path);
  constexpr DWORD kNotPlain =
      FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
  // GetStamp comes last, so `stamp` is not touched for a name that fails the attribute tests.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & kNotPlain) == 0 &&
         GetStamp(host_path, stamp);
}

}  // namespace dos
