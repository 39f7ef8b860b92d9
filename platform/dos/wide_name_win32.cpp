#include "platform/dos/code_page_437.h"
#include "platform/dos/wide_name.h"

namespace dos {
namespace {

// Below this length a name needs no long-path prefix.
constexpr std::size_t kClassicLimit = 240;

// The full path of a name; the name itself when there is none.
std::wstring FullPath(const std::wstring& wide) {
  DWORD need = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (need == 0) return wide;
  std::wstring full(need, L'\0');
  DWORD got = GetFullPathNameW(wide.c_str(), need, full.data(), nullptr);
  if (got == 0 || got >= need) return wide;
  full.resize(got);
  return full;
}

bool IsAbsoluteDrivePath(std::wstring_view w) {
  return w.size() >= 3 && w[1] == L':' && (w[2] == L'\\' || w[2] == L'/');
}

}  // namespace

std::wstring WideName(std::string_view cp437) {
  std::wstring wide;
  wide.reserve(cp437.size());
  for (char c : cp437) {
    const auto byte = static_cast<unsigned char>(c);
    // Plain ASCII stays itself (the glyphs of the control range are no name's).
    wide += byte < 0x80 ? static_cast<wchar_t>(byte) : static_cast<wchar_t>(Cp437ToUnicode(byte));
  }
  if (wide.size() >= kClassicLimit && !wide.starts_with(L"\\\\")) {
    if (!IsAbsoluteDrivePath(wide)) wide = FullPath(wide);
    if (IsAbsoluteDrivePath(wide)) {
      for (wchar_t& ch : wide) {
        if (ch == L'/') ch = L'\\';
      }
      wide.insert(0, L"\\\\?\\");
    }
  }
  return wide;
}

std::wstring FullWideName(std::string_view cp437) {
  const std::wstring wide = WideName(cp437);
  return wide.starts_with(L"\\\\?\\") ? wide : FullPath(wide);
}

std::string NarrowName(std::wstring_view wide) {
  std::string narrow;
  narrow.reserve(wide.size());
  for (wchar_t ch : wide) {
    if (ch < 0x80) {
      narrow += static_cast<char>(ch);
      continue;
    }
    int byte = UnicodeToCp437(static_cast<char32_t>(ch));
    narrow += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return narrow;
}

Error FromWin32Error(DWORD code) {
  switch (code) {
    case ERROR_SUCCESS: return Error::kNone;
    case ERROR_FILE_NOT_FOUND: return Error::kFileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_DIRECTORY: return Error::kPathNotFound;
    case ERROR_TOO_MANY_OPEN_FILES: return Error::kTooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_CURRENT_DIRECTORY: return Error::kAccessDenied;
    case ERROR_INVALID_HANDLE: return Error::kInvalidHandle;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return Error::kOutOfMemory;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE: return Error::kInvalidName;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return Error::kDiskFull;
    default: return Error::kDiskRead;
  }
}

DWORD AttributesOf(const std::string& host_path) {
  if (host_path.empty()) return INVALID_FILE_ATTRIBUTES;
  return GetFileAttributesW(WideName(host_path).c_str());
}

HANDLE OpenShared(const std::string& host_path, DWORD access, DWORD disposition, DWORD flags) {
  return CreateFileW(WideName(host_path).c_str(), access,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, disposition,
                     flags, nullptr);
}

bool IdentityOf(HANDLE handle, FileIdentity& identity) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info)) return false;
  identity = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow,
              info.nNumberOfLinks};
  return true;
}

}  // namespace dos
