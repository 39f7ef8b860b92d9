/*
 * Builds the names of temporary save files and finds those that an ended process left behind.
 * SaveNameFor writes the process number into the name and ProcessOf reads it back, so the two must
 * change together. RemoveStaleSaveNames deletes an entry only when no process has its number.
 * IsLeftSaveFile matches a different form of name and judges it by its spelling alone.
 */
#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "platform/dos/link_rule_posix.h"
#include "platform/dos/save_name.h"

namespace dos {
namespace {

// The characters mkostemp puts in place of "XXXXXX".
constexpr std::size_t kUniqueLength = 6;

// The process number in a save name of `base`, or 0 when `entry` is none.
long ProcessOf(std::string_view entry, std::string_view base) {
  if (entry.size() <= base.size() + 1 || entry.substr(0, base.size()) != base ||
      entry[base.size()] != '.' || entry.back() != '~') {
    return 0;
  }
  // For base "A.TXT" and entry "A.TXT.123-4~" this is "123-4": the dot and the tilde are dropped.
  std::string_view rest = entry.substr(base.size() + 1, entry.size() - base.size() - 2);
  const std::size_t dash = rest.find('-');
  // Both numbers must be there; a second dash fails the digit test below.
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) return 0;
  long pid = 0;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (i == dash) continue;
    if (c < '0' || c > '9') return 0;
    if (i < dash) pid = pid * 10 + (c - '0');
    // Tested after each digit, so that a returned number fits a 32-bit pid_t.
    if (pid > 1 << 30) return 0;
  }
  return pid;
}

}  // namespace

std::string SaveNameFor(const std::string& path, int attempt) {
  return path + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + "~";
}

void RemoveStaleSaveNames(const std::string& path) {
  const std::string folder = FolderOfPath(path);
  const std::size_t slash = path.rfind('/');
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  DIR* d = ::opendir(folder.c_str());
  if (d == nullptr) return;
  while (const dirent* e = ::readdir(d)) {
    // Signal 0 sends nothing and only asks whether the process exists. Only ESRCH proves that it
    // does not; a refusal such as EPERM means that it runs.
    const long pid = ProcessOf(e->d_name, base);
    // A process of that number that still runs may be saving right now.
    if (pid <= 0 || pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 ||
        errno != ESRCH) {
      continue;
    }
    ::unlink((folder + "/" + e->d_name).c_str());
  }
  ::closedir(d);
}

bool IsLeftSaveFile(std::string_view entry, std::string_view base) {
  if (entry.size() != base.size() + 1 + kUniqueLength || entry.substr(0, base.size()) != base ||
      entry[base.size()] != '.') {
    return false;
  }
  const std::string_view unique = entry.substr(base.size() + 1);
  return std::all_of(unique.begin(), unique.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
}

}  // namespace dos
