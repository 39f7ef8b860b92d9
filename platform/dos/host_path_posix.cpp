/*
 * Works out absolute names, PATH entries and environment values by POSIX rules. AbsolutePath folds
 * names purely as text: beyond asking for the current directory it does not look at the disk, so
 * links are not followed and the name need not exist. Results that cannot be had come back as
 * empty strings.
 */
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/dos/host_path.h"

namespace dos {

char DirectorySeparator() { return '/'; }
bool IsDirectorySeparator(char c) { return c == '/'; }
char PathListSeparator() { return ':'; }
std::size_t RootLength(std::string_view path) { return path.starts_with('/') ? 1 : 0; }

std::string OwnExecutablePath() {
  std::vector<char> buffer(4096);
  ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return {};
  // readlink writes no closing NUL, so the length has to come from its result.
  return std::string(buffer.data(), static_cast<std::size_t>(n));
}

std::string AbsolutePath(std::string_view path) {
  std::string full;
  if (!path.starts_with('/')) {
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
      // The buffer doubles from 4096 bytes while the name does not fit; 2 MiB is the last size
      // tried.
      if (errno != ERANGE || buffer.size() > (1u << 20)) return {};
      buffer.resize(buffer.size() * 2);
    }
    full = buffer.data();
  }
  // Folded component by component, so "a/../b" and "./b" come out as "b" would.
  std::vector<std::string_view> parts;
  // The parts are views into full and path, so neither may change before the result is built.
  auto add = [&parts](std::string_view whole) {
    std::size_t pos = 0;
    while (pos <= whole.size()) {
      std::size_t slash = whole.find('/', pos);
      if (slash == std::string_view::npos) slash = whole.size();
      std::string_view part = whole.substr(pos, slash - pos);
      if (part == "..") {
        // At the root ".." has nothing to remove and is dropped: "/../a" becomes "/a".
        if (!parts.empty()) parts.pop_back();
      } else if (!part.empty() && part != ".") {
        parts.push_back(part);
      }
      pos = slash + 1;
    }
  };
  // For an absolute path full is empty and adds nothing. Otherwise "/home/u" followed by "../x"
  // gives "/home/x".
  add(full);
  add(path);
  std::string result;
  for (std::string_view part : parts) {
    result += '/';
    result += part;
  }
  return result.empty() ? "/" : result;
}

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

std::string PathVariable() { return EnvironmentValue("PATH"); }

std::vector<std::string> PathDirectories(std::string_view list) {
  std::vector<std::string> directories;
  std::size_t pos = 0;
  while (pos <= list.size()) {
    std::size_t sep = list.find(':', pos);
    if (sep == std::string_view::npos) sep = list.size();
    // An entry of no length is skipped: ":/bin::/usr" gives "/bin" and "/usr".
    if (sep > pos) directories.emplace_back(list.substr(pos, sep - pos));
    pos = sep + 1;
  }
  return directories;
}

}  // namespace dos
