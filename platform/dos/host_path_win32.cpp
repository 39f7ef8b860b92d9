/*
 * Wraps the Win32 path and environment calls: names are widened, the wide call is made, and the
 * result comes back through NarrowName. A failed call gives an empty string, which callers must
 * test for. The functions keep no state, and PathVariable yields the kind of list that
 * PathDirectories splits.
 */
#include <windows.h>

#include <vector>

#include "platform/dos/host_path.h"
#include "platform/dos/wide_name.h"

namespace dos {

char DirectorySeparator() { return '\\'; }
bool IsDirectorySeparator(char c) { return c == '\\' || c == '/'; }
char PathListSeparator() { return ';'; }

std::size_t RootLength(std::string_view path) {
  auto sep = [&](std::size_t i) { return i < path.size() && IsDirectorySeparator(path[i]); };
  if (sep(0) && sep(1)) {
    // \\server\share\ (or \\?\C:\): the root runs to the separator after the share.
    std::size_t i = 2;
    // "\\server\share\dir" gives 15: past "server\" to 9, then past "share\" to 15.
    for (int parts = 0; parts < 2 && i < path.size(); ++parts) {
      while (i < path.size() && !sep(i)) ++i;
      if (i < path.size()) ++i;
    }
    return i;
  }
  // "C:\x" gives 3, but the drive-relative "C:x" gives 2.
  if (path.size() >= 2 && path[1] == ':') return sep(2) ? 3 : 2;
  return sep(0) ? 1 : 0;
}

std::string OwnExecutablePath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    // A truncated path returns the full buffer size, so only a smaller count is a whole path.
    if (n < buffer.size()) return NarrowName(std::wstring_view(buffer.data(), n));
    if (buffer.size() >= 32768) return {};
    buffer.resize(buffer.size() * 2);
  }
}

std::string AbsolutePath(std::string_view path) {
  const std::wstring wide = WideName(path);
  DWORD n = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (n == 0) return {};
  std::vector<wchar_t> buffer(n);
  n = GetFullPathNameW(wide.c_str(), n, buffer.data(), nullptr);
  // The first call counted the terminator and this one does not; a larger count means the path
  // grew between the calls.
  if (n == 0 || n >= buffer.size()) return {};
  std::wstring_view full(buffer.data(), n);
  if (full.starts_with(L"\\\\?\\")) full.remove_prefix(4);
  return NarrowName(full);
}

std::string EnvironmentValue(const char* name) {
  std::wstring wide_name(name, name + std::char_traits<char>::length(name));
  DWORD n = GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
  if (n == 0) return {};
  std::vector<wchar_t> buffer(n);
  n = GetEnvironmentVariableW(wide_name.c_str(), buffer.data(), n);
  if (n == 0 || n >= buffer.size()) return {};
  return NarrowName(std::wstring_view(buffer.data(), n));
}

std::string PathVariable() { return EnvironmentValue("PATH"); }

std::vector<std::string> PathDirectories(std::string_view list) {
  std::vector<std::string> directories;
  std::string entry;
  bool quoted = false;
  for (std::size_t i = 0; i <= list.size(); ++i) {
    // The extra round at list.size() stores the last entry, even inside an unclosed quote.
    // A;"B;C";; gives "A" and "B;C".
    if (i == list.size() || (list[i] == ';' && !quoted)) {
      if (!entry.empty()) directories.push_back(entry);
      entry.clear();
    } else if (list[i] == '"') {
      quoted = !quoted;
    } else {
      entry += list[i];
    }
  }
  return directories;
}

}  // namespace dos
