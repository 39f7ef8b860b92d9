/*
 * Looks names up on a POSIX file system, where case matters, for programs that expect DOS
 * matching. ResolveName rebuilds a path from left to right, and each directory it searches is the
 * part already resolved. Nothing is cached, so every call reads the disk as it stands.
 */
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/dos/name_resolution.h"

namespace dos {
namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    // Only a to z are folded, by their fixed distance of 32 in ASCII ('k' 107 to 'K' 75), so the
    // locale has no effect and bytes of UTF-8 letters must match exactly.
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// The entry of `dir` whose name equals `component` ignoring case; the
// alphabetically first one when several do, so the choice is stable.
std::string MatchInDirectory(const std::string& dir, std::string_view component) {
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return {};
  std::vector<std::string> matches;
  while (dirent* e = readdir(d)) {
    std::string_view entry(e->d_name);
    if (entry == "." || entry == "..") continue;
    if (EqualIgnoringCase(entry, component)) matches.emplace_back(entry);
  }
  closedir(d);
  if (matches.empty()) return {};
  return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

bool PathExists(const std::string& host_path) {
  struct stat st {};
  // stat follows symbolic links, so a link whose target is gone counts as absent.
  return !host_path.empty() && stat(host_path.c_str(), &st) == 0;
}

std::vector<std::string> DirectoryEntries(const std::string& host_folder) {
  std::vector<std::string> names;
  DIR* d = opendir(host_folder.empty() ? "." : host_folder.c_str());
  if (d == nullptr) return names;
  while (dirent* e = readdir(d)) {
    std::string_view entry(e->d_name);
    if (entry != "." && entry != "..") names.emplace_back(entry);
  }
  closedir(d);
  return names;
}

bool IsDirectory(const std::string& host_path) {
  struct stat st {};
  return stat(host_path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeDirectory(const std::string& host_path, std::string* why) {
  if (host_path.empty()) {
    if (why != nullptr) *why = std::strerror(ENOENT);
    return false;
  }
  if (::mkdir(host_path.c_str(), 0777) == 0) return true;
  // Saved at once, because the stat inside IsDirectory may overwrite errno.
  const int error = errno;
  if (IsDirectory(host_path)) return true;
  if (why != nullptr) *why = std::strerror(error);
  return false;
}

std::string ResolveName(std::string_view name) {
  std::string exact(name);
  if (name.empty() || PathExists(exact)) return exact;

  std::string result;
  std::size_t pos = 0;
  if (name.front() == '/') {
    result = "/";
    pos = 1;
  }
  bool matching = true;
  // "DATA/KW.TAG" with data/kw.tag on disk: the first pass takes "DATA" and leaves "data/", the
  // second searches "data/" and adds "kw.tag"; pos is then 12, past the size of 11, and the loop
  // ends. A trailing slash gives one last empty component, which adds nothing.
  while (pos <= name.size()) {
    std::size_t slash = name.find('/', pos);
    if (slash == std::string_view::npos) slash = name.size();
    std::string_view component = name.substr(pos, slash - pos);
    std::string piece(component);
    if (matching && !component.empty() && component != "." && component != "..") {
      std::string candidate = result + piece;
      if (!PathExists(candidate)) {
        std::string found = MatchInDirectory(result, component);
        if (found.empty()) {
          // Later components are copied without a lookup, as their parent does not exist.
          matching = false;
        } else {
          piece = found;
        }
      }
    }
    result += piece;
    if (slash < name.size()) result += '/';
    pos = slash + 1;
  }
  return result;
}

}  // namespace dos
