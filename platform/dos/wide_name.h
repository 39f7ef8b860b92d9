#pragma once

// Windows only: the bridge between the programs' names (CP437 bytes, as the
// reader's files hold them) and the wide-character Win32 API.

#include <windows.h>

// windows.h names ReplaceFileW ReplaceFile; the programs' ReplaceFile is ours.
#undef ReplaceFile

#include <string>
#include <string_view>

#include "platform/dos/error.h"

namespace dos {

// A CP437 name as UTF-16 for the wide API. An absolute name too long for the
// classic limit gets the "\\?\" prefix (its separators made backslashes), so
// that long paths open too.
std::wstring WideName(std::string_view cp437);

// The same as a full path (some calls, ReplaceFileW among them, want one).
std::wstring FullWideName(std::string_view cp437);

// A UTF-16 name back as CP437 ('?' for a character CP437 has not).
std::string NarrowName(std::wstring_view wide);

// The DOS error closest to a Win32 error code.
Error FromWin32Error(DWORD code);

// The attributes of a name, or INVALID_FILE_ATTRIBUTES when there is none.
DWORD AttributesOf(const std::string& host_path);

// Opens a name with the share modes every handle of the programs uses, so
// that another handle may still read, write, rename or replace the file, as
// on POSIX.
HANDLE OpenShared(const std::string& host_path, DWORD access, DWORD disposition,
                  DWORD flags = FILE_ATTRIBUTE_NORMAL);

// The file behind a handle: volume and file index.
struct FileIdentity {
  DWORD volume = 0;
  DWORD index_high = 0;
  DWORD index_low = 0;
  DWORD links = 0;
  bool operator==(const FileIdentity& other) const {
    return volume == other.volume && index_high == other.index_high && index_low == other.index_low;
  }
};
bool IdentityOf(HANDLE handle, FileIdentity& identity);

}  // namespace dos
