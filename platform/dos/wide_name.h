#pragma once

// Windows only: the bridge between the programs' host names and the
// wide-character Win32 API. A host name is held as UTF-8, so that it keeps
// every name Windows allows; it becomes UTF-16 only at the API. CP437 is for
// what the DOS screens show and the DOS files store, never for a name opened.

#include <windows.h>

// windows.h names ReplaceFileW ReplaceFile; the programs' ReplaceFile is ours.
#undef ReplaceFile

#include <string>
#include <string_view>

#include "platform/dos/error.h"

namespace dos {

// A UTF-8 host name as UTF-16 for the wide API. An absolute name too long for
// the classic limit gets the "\\?\" prefix (its separators made
// backslashes), so that long paths open too.
std::wstring WideName(std::string_view host);

// The same as a full path (some calls, ReplaceFileW among them, want one).
std::wstring FullWideName(std::string_view host);

// A UTF-16 name back as the UTF-8 host name. A lone surrogate (a name Windows
// allows but Unicode does not) is kept as its WTF-8 bytes, so that the name
// still opens the file it came from.
std::string NarrowName(std::wstring_view wide);

// Plain UTF-8 to UTF-16 (the same surrogate rule as NarrowName, backwards);
// a byte that starts no sequence stands for itself, as U+0080 to U+00FF.
std::wstring Utf16Of(std::string_view utf8);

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
