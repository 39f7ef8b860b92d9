#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/dos/disk_write_posix.h"
#include "platform/dos/extended_attributes.h"
#include "platform/dos/file.h"
#include "platform/dos/link_rule.h"
#include "platform/dos/link_rule_posix.h"
#include "platform/dos/name_resolution.h"
#include "platform/dos/pending_removal.h"
#include "platform/dos/replace_file.h"
#include "platform/dos/save_name.h"

namespace dos {

namespace {

bool ReadAll(int fd, std::string& bytes, std::size_t size) {
  bytes.resize(size);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::pread(fd, bytes.data() + done, size - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Rewrites the file itself. Nothing changes until the old contents are held
// and room for the new ones is secured; a later failure writes the old back.
SaveResult WriteInPlace(const std::string& path, std::string_view contents) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return {errno == ELOOP ? Error::kForeignLink : FromErrno(errno), SaveOutcome::kUnchanged};
  }
  struct stat st {};
  std::string old;
  if (fstat(fd, &st) != 0) {
    ::close(fd);
    return {Error::kDiskRead, SaveOutcome::kUnchanged};
  }
  Error refused = !S_ISREG(st.st_mode) ? Error::kNotRegularFile : CheckHardLinks(path, st);
  if (refused == Error::kNone && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    refused = Error::kDiskRead;
  }
  if (refused != Error::kNone || !ReadAll(fd, old, static_cast<std::size_t>(st.st_size))) {
    ::close(fd);
    return {refused != Error::kNone ? refused : Error::kDiskRead, SaveOutcome::kUnchanged};
  }
  const auto old_size = static_cast<off_t>(old.size());
  const auto new_size = static_cast<off_t>(contents.size());
  if (new_size > old_size) {
    // The blocks the old file has are its own; only the growth needs new ones.
    if (const int err = ::posix_fallocate(fd, old_size, new_size - old_size); err != 0) {
      (void)::ftruncate(fd, old_size);
      ::close(fd);
      return {WriteError(err), SaveOutcome::kUnchanged};
    }
  }
  std::size_t written = 0;
  int err = WriteAll(fd, contents, 0, &written);
  if (err == 0 && new_size < old_size && ::ftruncate(fd, new_size) != 0) err = errno;
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (err == 0) {
    if (::close(fd) != 0) return {Error::kDiskWrite, SaveOutcome::kDamaged};
    return {Error::kNone, SaveOutcome::kWrittenInPlace};
  }
  // Only what the failed write reached differs from the old contents.
  const std::string_view changed = std::string_view(old).substr(0, written);
  const bool restored =
      WriteAll(fd, changed, 0) == 0 && ::ftruncate(fd, old_size) == 0 && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  return {WriteError(err), restored && closed ? SaveOutcome::kRestored : SaveOutcome::kDamaged};
}

enum class Attempt { kDone, kFailed, kNeedsInPlace };

// A file in `folder` that has no name until it is given one, so that a
// crash or a kill leaves nothing behind; -1 (errno set) where the file
// system or the kernel cannot make one.
int OpenUnnamed(const std::string& folder) {
#ifdef O_TMPFILE
  return ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
#else
  errno = EOPNOTSUPP;
  return -1;
#endif
}

// Gives an unnamed file the name `temp` (a fresh one, never an existing
// file); false when it cannot be done here.
bool NameUnnamed(int fd, const std::string& temp) {
  char self[64];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  if (::linkat(AT_FDCWD, self, AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
#ifdef AT_EMPTY_PATH
  return ::linkat(fd, "", AT_FDCWD, temp.c_str(), AT_EMPTY_PATH) == 0;
#else
  return false;
#endif
}

// The name of a fresh file beside `path`, made exclusively; -1 and errno.
int OpenUniqueNamed(const std::string& path, std::string& temp) {
  temp = path + ".XXXXXX";
  // mkostemp creates with O_EXCL, which never follows a link planted at the name.
  return ::mkostemp(temp.data(), O_CLOEXEC);
}

// The new contents in a fresh file beside the old one, then renamed over it.
// The file has no name while it is written where the system allows it, and
// otherwise a unique one that a signal ending the process removes.
Attempt WriteAndRename(const std::string& path, const struct stat* old, std::string_view contents,
                       SaveResult& result, bool may_be_unnamed = true) {
  std::vector<ExtendedAttribute> attributes;
  if (old != nullptr && !ReadExtendedAttributes(path, attributes)) return Attempt::kNeedsInPlace;
  std::string temp;
  bool unnamed = may_be_unnamed;
  int fd = unnamed ? OpenUnnamed(FolderOfPath(path)) : -1;
  if (!unnamed || (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))) {
    unnamed = false;
    fd = OpenUniqueNamed(path, temp);
  }
  if (fd < 0) {
    const int err = errno;
    if (old != nullptr && (err == EACCES || err == EPERM)) return Attempt::kNeedsInPlace;
    result = {err == ENOENT ? Error::kPathNotFound : FromErrno(err), SaveOutcome::kUnchanged};
    return Attempt::kFailed;
  }
  PendingRemoval removal(unnamed ? std::string() : temp);
  auto drop = [&]() {
    ::close(fd);
    if (!temp.empty()) ::unlink(temp.c_str());
  };
  auto give_up = [&](Error error) {
    drop();
    result = {error, SaveOutcome::kUnchanged};
    return Attempt::kFailed;
  };
  struct stat mine {};
  if (fstat(fd, &mine) != 0) return give_up(Error::kDiskWrite);
  if (old != nullptr && (mine.st_uid != old->st_uid || mine.st_gid != old->st_gid) &&
      ::fchown(fd, old->st_uid, old->st_gid) != 0) {
    // Only the file itself can stay the user's.
    drop();
    return Attempt::kNeedsInPlace;
  }
  // After the owner, which may clear the set-id bits; the ACL after the mode,
  // whose group bits it sets again.
  if (::fchmod(fd, old != nullptr ? old->st_mode & 07777 : NewFileMode()) != 0) {
    return give_up(Error::kDiskWrite);
  }
  if (old != nullptr && !SetExtendedAttributes(fd, attributes)) {
    // What the user set on the file stays only on the file itself.
    drop();
    return Attempt::kNeedsInPlace;
  }
  if (const int err = WriteAll(fd, contents, 0); err != 0) return give_up(WriteError(err));
  if (::fsync(fd) != 0) return give_up(WriteError(errno));
  if (unnamed) {
    // Complete and on the disk: only now does it get a name, for the rename.
    int tries = 0;
    bool named = false;
    while (!named && tries++ < 100) {
      temp = SaveNameFor(path, tries);
      removal.Register(temp);
      named = NameUnnamed(fd, temp);
      if (!named && errno != EEXIST) break;
    }
    if (!named) {
      const int err = errno;
      temp.clear();
      if (err == ENOSPC || err == EDQUOT || err == EIO) return give_up(WriteError(err));
      // No way to name it here (no /proc): once more, under a name from the start.
      drop();
      return WriteAndRename(path, old, contents, result, false);
    }
  }
  // Renamed while still open: the name it has for the rename lives for that
  // one call only. Its bytes are synced, so the close has nothing left to fail.
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    ::close(fd);
    result = {FromErrno(err), SaveOutcome::kUnchanged};
    return Attempt::kFailed;
  }
  removal.Release();
  ::close(fd);
  (void)SyncFolder(FolderOfPath(path));
  result = {Error::kNone, SaveOutcome::kReplaced};
  return Attempt::kDone;
}

}  // namespace

SaveResult ReplaceFile(std::string_view name, std::string_view contents) {
  std::string path;
  if (Error e = FollowAllowedLinks(ResolveName(name), LinkUse::kWrite, path); e != Error::kNone) {
    return {e, SaveOutcome::kUnchanged};
  }
  struct stat st {};
  const bool exists = ::lstat(path.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) return {Error::kNotRegularFile, SaveOutcome::kUnchanged};
  if (exists && IsReadOnly(path)) return {Error::kAccessDenied, SaveOutcome::kUnchanged};
  RemoveStaleSaveNames(path);
  SaveResult result;
  if (!exists || st.st_nlink == 1) {
    if (WriteAndRename(path, exists ? &st : nullptr, contents, result) != Attempt::kNeedsInPlace) {
      return result;
    }
  }
  return WriteInPlace(path, contents);
}

}  // namespace dos
