/*
 * Converts names between UTF-8 and UTF-16 and wraps the few Win32 calls that need them. Utf16Of
 * does the decoding, WideName adds the long-path form on top of it, and AttributesOf and
 * OpenShared hand that result straight to Windows. NarrowName is the way back. No state is kept
 * between calls.
 */
#include "platform/dos/wide_name.h"

namespace dos {
namespace {

// Below this length a name needs no long-path prefix.
constexpr std::size_t kClassicLimit = 240;

// The full path of a name; the name itself when there is none.
std::wstring FullPath(const std::wstring& wide) {
  // Called without a buffer, the function returns the size needed, terminator included; on success
  // the second call returns the length without it. A result of `need` or more therefore means the
  // path grew in between, and the name is returned unchanged.
  DWORD need = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (need == 0) return wide;
  std::wstring full(need, L'\0');
  DWORD got = GetFullPathNameW(wide.c_str(), need, full.data(), nullptr);
  if (got == 0 || got >= need) return wide;
  full.resize(got);
  return full;
}

// The separator is required: "C:name" depends on the current directory of the drive, so it does
// not count as absolute.
bool IsAbsoluteDrivePath(std::wstring_view w) {
  return w.size() >= 3 && w[1] == L':' && (w[2] == L'\\' || w[2] == L'/');
}

}  // namespace

std::wstring Utf16Of(std::string_view utf8) {
  std::wstring wide;
  // Enough for every input: a sequence of n bytes never gives more than n UTF-16 units.
  wide.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // Bytes 0x80 to 0xC1 and 0xF5 upwards cannot start a sequence and get length 0, which skips
    // the loop below.
    std::size_t length = lead < 0x80                   ? 1
                         : lead >= 0xC2 && lead < 0xE0 ? 2
                         : lead >= 0xE0 && lead < 0xF0 ? 3
                         : lead >= 0xF0 && lead < 0xF5 ? 4
                                                       : 0;
    char32_t code = length == 1   ? lead
                    : length == 2 ? lead & 0x1F
                    : length == 3 ? lead & 0x0F
                                  : lead & 0x07;
    for (std::size_t k = 1; k < length; ++k) {
      // Past the end a 0 stands in, which fails the continuation test, so a sequence cut short is
      // treated like a damaged one.
      const auto next = i + k < utf8.size() ? static_cast<unsigned char>(utf8[i + k]) : 0;
      if ((next & 0xC0) != 0x80) {
        length = 0;
        break;
      }
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms and code points past Unicode start no sequence.
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)))
      length = 0;
    if (length == 0) {
      // One byte is consumed, not the whole failed sequence, so the bytes after it get their own
      // try. A lone E9 becomes U+00E9.
      wide += static_cast<wchar_t>(lead);
      ++i;
      continue;
    }
    if (code >= 0x10000) {
      // U+1F600 leaves 0xF600: the upper ten bits, 0x3D, give D83D and the lower ten, 0x200, give
      // DE00.
      code -= 0x10000;
      wide += static_cast<wchar_t>(0xD800 + (code >> 10));
      wide += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
    } else {
      wide += static_cast<wchar_t>(code);
    }
    i += length;
  }
  return wide;
}

std::wstring WideName(std::string_view host) {
  std::wstring wide = Utf16Of(host);
  // The length is counted in UTF-16 units, not in bytes of the host name. Names that already start
  // with two backslashes, network and prefixed ones, are left alone.
  if (wide.size() >= kClassicLimit && !wide.starts_with(L"\\\\")) {
    // Windows does not resolve relative names behind the prefix, so the full path has to come
    // first. If none is found, the name goes out without a prefix.
    if (!IsAbsoluteDrivePath(wide)) wide = FullPath(wide);
    if (IsAbsoluteDrivePath(wide)) {
      for (wchar_t& ch : wide) {
        // Behind the prefix a forward slash is no longer taken as a separator.
        if (ch == L'/') ch = L'\\';
      }
      wide.insert(0, L"\\\\?\\");
    }
  }
  return wide;
}

std::wstring FullWideName(std::string_view host) {
  const std::wstring wide = WideName(host);
  // A prefixed name is already absolute and needs no second lookup.
  return wide.starts_with(L"\\\\?\\") ? wide : FullPath(wide);
}

std::string NarrowName(std::wstring_view wide) {
  std::string narrow;
  narrow.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    char32_t code = static_cast<char16_t>(wide[i]);
    // Only a high surrogate directly followed by a low one is joined: D83D DE00 gives U+1F600. Any
    // other surrogate falls through to the three-byte form below, so D800 alone becomes ED A0 80,
    // which Utf16Of turns back into D800.
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < wide.size() &&
        static_cast<char16_t>(wide[i + 1]) >= 0xDC00 &&
        static_cast<char16_t>(wide[i + 1]) < 0xE000) {
      code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<char16_t>(wide[i + 1]) - 0xDC00);
      ++i;
    }
    if (code < 0x80) {
      narrow += static_cast<char>(code);
    } else if (code < 0x800) {
      narrow += static_cast<char>(0xC0 | (code >> 6));
      narrow += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      narrow += static_cast<char>(0xE0 | (code >> 12));
      narrow += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      narrow += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      narrow += static_cast<char>(0xF0 | (code >> 18));
      narrow += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      narrow += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      narrow += static_cast<char>(0x80 | (code & 0x3F));
    }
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
    // Every code not listed above ends here, so a new case is needed only where a caller must tell
    // it from a read error.
    default: return Error::kDiskRead;
  }
}

DWORD AttributesOf(const std::string& host_path) {
  // Answered without asking Windows, so the last-error value stays as it was.
  if (host_path.empty()) return INVALID_FILE_ATTRIBUTES;
  return GetFileAttributesW(WideName(host_path).c_str());
}

HANDLE OpenShared(const std::string& host_path, DWORD access, DWORD disposition, DWORD flags) {
  // Failure gives INVALID_HANDLE_VALUE, not null. A handle that was opened is the caller's to
  // close.
  return CreateFileW(WideName(host_path).c_str(), access,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, disposition,
                     flags, nullptr);
}

bool IdentityOf(HANDLE handle, FileIdentity& identity) {
  BY_HANDLE_FILE_INFORMATION info{};
  // On failure `identity` keeps its former contents.
  if (!GetFileInformationByHandle(handle, &info)) return false;
  identity = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow,
              info.nNumberOfLinks};
  return true;
}

}  // namespace dos
