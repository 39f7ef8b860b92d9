#include <unistd.h>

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
  return std::string(buffer.data(), static_cast<std::size_t>(n));
}

std::string PathVariable() {
  const char* path = std::getenv("PATH");
  return path != nullptr ? path : "";
}

std::vector<std::string> PathDirectories(std::string_view list) {
  std::vector<std::string> directories;
  std::size_t pos = 0;
  while (pos <= list.size()) {
    std::size_t sep = list.find(':', pos);
    if (sep == std::string_view::npos) sep = list.size();
    if (sep > pos) directories.emplace_back(list.substr(pos, sep - pos));
    pos = sep + 1;
  }
  return directories;
}

}  // namespace dos
