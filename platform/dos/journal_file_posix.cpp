/*
 * Handles the journal through raw POSIX descriptors and keeps no state between calls. Creation
 * writes the bytes, syncs the file, closes it and then syncs the folder, and the first step to
 * fail decides the result. Reading checks the file type twice, by name and again on the open
 * descriptor.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/disk_write_posix.h"
#include "platform/dos/journal_file.h"
#include "platform/dos/link_rule_posix.h"

namespace dos {

Error CreateJournalFile(const std::string& host_path, std::string_view bytes) {
  // O_EXCL with O_NOFOLLOW: a link planted at the name is never written through.
  const int fd =
      ::open(host_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return errno == EEXIST ? Error::kAccessDenied : FromErrno(errno);
  int err = WriteAll(fd, bytes, 0);
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = EIO;
  if (err == 0 && !SyncFolder(FolderOfPath(host_path))) err = EIO;
  // O_EXCL made this file, so a failed creation takes back its own partial journal rather than
  // leave it for a later read.
  if (err != 0) {
    ::unlink(host_path.c_str());
    return WriteError(err);
  }
  return Error::kNone;
}

JournalRead ReadJournalFile(const std::string& host_path, std::string& bytes) {
  struct stat st {};
  if (::lstat(host_path.c_str(), &st) != 0) {
    // ENOTDIR means that a parent in the path is no folder, so nothing can have the name.
    return errno == ENOENT || errno == ENOTDIR ? JournalRead::kAbsent : JournalRead::kFailed;
  }
  if (!S_ISREG(st.st_mode)) return JournalRead::kNotRegular;
  // Should a FIFO take the name after the lstat, O_NONBLOCK keeps the open from waiting for a
  // writer.
  const int fd = ::open(host_path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return JournalRead::kFailed;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return JournalRead::kNotRegular;
  }
  // The size is the opened file's, since fstat has refilled `st`.
  bytes.assign(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got =
        ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  ::close(fd);
  // A file that shrank meanwhile reads as what it holds; its checksum tells.
  bytes.resize(done);
  return JournalRead::kRead;
}

bool RemoveJournalFile(const std::string& host_path) {
  // A file already missing counts as removed, and the folder is synced then too.
  if (::unlink(host_path.c_str()) != 0 && errno != ENOENT) return false;
  (void)SyncFolder(FolderOfPath(host_path));
  return true;
}

bool RemoveFileAt(const std::string& host_path) {
  return ::unlink(host_path.c_str()) == 0 || errno == ENOENT;
}

std::uint64_t FileIdOf(const File& file) {
  struct stat st {};
  if (!file.is_open() || ::fstat(static_cast<int>(file.handle()), &st) != 0) return 0;
  return static_cast<std::uint64_t>(st.st_ino);
}

bool StampOfPlainFile(const std::string& host_path, Stamp& stamp) {
  struct stat st {};
  if (::lstat(host_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  stamp = {st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
  return true;
}

}  // namespace dos
