#include "platform/dos/link_rule_posix.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/dos/link_rule.h"

namespace dos {
namespace {

// Links followed before a name counts as a loop, as the kernel counts them.
constexpr int kMaxLinks = 40;

bool WritableByOthers(const struct stat& folder) {
  if ((folder.st_mode & (S_IWGRP | S_IWOTH)) != 0) return true;
  return folder.st_uid != ::geteuid() && (folder.st_mode & S_IWUSR) != 0;
}

}  // namespace

std::string FolderOfPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

Error FollowAllowedLinks(const std::string& host_path, LinkUse use, std::string& target) {
  std::string path = host_path;
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
      const int err = errno;
      // A missing name is for the open to report, or to create; at the end
      // of a link it is a file the link's maker chose.
      if (hops > 0 && err == ENOENT && use == LinkUse::kWrite) return Error::kDanglingLink;
      target = path;
      return Error::kNone;
    }
    if (!S_ISLNK(st.st_mode)) {
      target = path;
      return Error::kNone;
    }
    struct stat folder {};
    const std::string folder_path = FolderOfPath(path);
    if (::stat(folder_path.c_str(), &folder) != 0) return FromErrno(errno);
    if (st.st_uid != ::geteuid()) {
      // The folder's owner may keep links in it, but only to what is theirs:
      // a folder someone else owns is no reason to write, as root, to where
      // they point.
      struct stat leads_to {};
      const bool to_own_file = ::stat(path.c_str(), &leads_to) != 0 || leads_to.st_uid == st.st_uid;
      if (st.st_uid != folder.st_uid || !to_own_file) return Error::kForeignLink;
    }
    char link[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), link, sizeof link - 1);
    if (n <= 0) return Error::kPathNotFound;
    std::string next(link, static_cast<std::size_t>(n));
    if (next.front() != '/') next = std::string(folder_path).append("/").append(next);
    struct stat through {};
    struct stat named {};
    if (::lstat(next.c_str(), &named) != 0 && ::stat(path.c_str(), &through) == 0) {
      // A link of /proc's kind ("pipe:[42]", a deleted file): its text names
      // nothing, and only the kernel can follow it. It was allowed above.
      target = path;
      return Error::kNone;
    }
    path = next;
  }
  return Error::kPathNotFound;
}

Error CheckHardLinks(const std::string& path, const struct stat& opened) {
  if (!S_ISREG(opened.st_mode) || opened.st_nlink <= 1) return Error::kNone;
  struct stat folder {};
  if (::stat(FolderOfPath(path).c_str(), &folder) != 0) return FromErrno(errno);
  if (WritableByOthers(folder) && opened.st_uid != folder.st_uid) return Error::kForeignHardLink;
  return Error::kNone;
}

bool NameTaken(const std::string& host_path) {
  struct stat st {};
  return !host_path.empty() && ::lstat(host_path.c_str(), &st) == 0;
}

}  // namespace dos
