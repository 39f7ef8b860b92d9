#include <unistd.h>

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

}  // namespace dos
