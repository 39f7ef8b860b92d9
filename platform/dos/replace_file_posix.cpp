#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

#include "platform/dos/file.h"
#include "platform/dos/name_resolution.h"
#include "platform/dos/replace_file.h"

namespace dos {

namespace {

// Links followed before a name counts as a loop, as the kernel counts them.
constexpr int kMaxLinks = 40;

Error WriteError(int err) {
  return err == ENOSPC || err == EDQUOT || err == EFBIG ? Error::kDiskFull : Error::kDiskWrite;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a chain of symbolic links ends at (the name itself when it is no
// link); empty when the chain loops or cannot be read.
std::string FinalTarget(std::string path) {
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char link[PATH_MAX];
    const ssize_t n = readlink(path.c_str(), link, sizeof link - 1);
    if (n < 0) return {};
    std::string next(link, static_cast<std::size_t>(n));
    path = next.front() == '/' ? next : FolderOf(path).append("/").append(next);
  }
  return {};
}

// 0, or the errno of the first failing write; `written` tells how far it got.
int WriteAll(int fd, std::string_view bytes, off_t offset, std::size_t* written = nullptr) {
  std::size_t done = 0;
  int err = 0;
  while (done < bytes.size() && err == 0) {
    const ssize_t put =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (put > 0) {
      done += static_cast<std::size_t>(put);
    } else if (put == 0) {
      err = ENOSPC;
    } else if (errno != EINTR) {
      err = errno;
    }
  }
  if (written != nullptr) *written = done;
  return err;
}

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

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Rewrites the file itself. Nothing changes until the old contents are held
// and room for the new ones is secured; a later failure writes the old back.
SaveResult WriteInPlace(const std::string& path, std::string_view contents) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return {FromErrno(errno), SaveOutcome::kUnchanged};
  struct stat st {};
  std::string old;
  if (fstat(fd, &st) != 0 || !ReadAll(fd, old, static_cast<std::size_t>(st.st_size))) {
    ::close(fd);
    return {Error::kDiskRead, SaveOutcome::kUnchanged};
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

// The new contents in a fresh file beside the old one, then renamed over it.
Attempt WriteAndRename(const std::string& path, const struct stat* old, std::string_view contents,
                       SaveResult& result) {
  std::string temp = path + ".XXXXXX";
  // mkostemp creates with O_EXCL, which never follows a link planted at the name.
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    if (old != nullptr && (err == EACCES || err == EPERM)) return Attempt::kNeedsInPlace;
    result = {err == ENOENT ? Error::kPathNotFound : FromErrno(err), SaveOutcome::kUnchanged};
    return Attempt::kFailed;
  }
  auto give_up = [&](Error error) {
    ::close(fd);
    ::unlink(temp.c_str());
    result = {error, SaveOutcome::kUnchanged};
    return Attempt::kFailed;
  };
  struct stat mine {};
  if (fstat(fd, &mine) != 0) return give_up(Error::kDiskWrite);
  if (old != nullptr && (mine.st_uid != old->st_uid || mine.st_gid != old->st_gid) &&
      ::fchown(fd, old->st_uid, old->st_gid) != 0) {
    // Only the file itself can stay the user's.
    ::close(fd);
    ::unlink(temp.c_str());
    return Attempt::kNeedsInPlace;
  }
  // After the owner, which may clear the set-id bits.
  if (::fchmod(fd, old != nullptr ? old->st_mode & 07777 : NewFileMode()) != 0) {
    return give_up(Error::kDiskWrite);
  }
  if (const int err = WriteAll(fd, contents, 0); err != 0) return give_up(WriteError(err));
  if (::fsync(fd) != 0) return give_up(WriteError(errno));
  if (::close(fd) != 0) {
    ::unlink(temp.c_str());
    result = {Error::kDiskWrite, SaveOutcome::kUnchanged};
    return Attempt::kFailed;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    result = {FromErrno(err), SaveOutcome::kUnchanged};
    return Attempt::kFailed;
  }
  SyncFolder(FolderOf(path));
  result = {Error::kNone, SaveOutcome::kReplaced};
  return Attempt::kDone;
}

}  // namespace

SaveResult ReplaceFile(std::string_view name, std::string_view contents) {
  const std::string path = FinalTarget(ResolveName(name));
  if (path.empty()) return {Error::kPathNotFound, SaveOutcome::kUnchanged};
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists && (!S_ISREG(st.st_mode) || IsReadOnly(path))) {
    return {Error::kAccessDenied, SaveOutcome::kUnchanged};
  }
  SaveResult result;
  if (!exists || st.st_nlink == 1) {
    if (WriteAndRename(path, exists ? &st : nullptr, contents, result) != Attempt::kNeedsInPlace) {
      return result;
    }
  }
  return WriteInPlace(path, contents);
}

}  // namespace dos
