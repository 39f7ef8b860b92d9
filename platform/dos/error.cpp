/*
 * Puts file errors into words and maps errno values onto them. The errno of a failed call goes
 * through FromErrno to an Error, which ErrorText words alone and FileErrorMessage words together
 * with a file name. The refusals do not come from errno: FromErrno has no case that yields them,
 * and FileErrorMessage gives them full sentences of their own.
 */
#include "platform/dos/error.h"

#include <cerrno>

#include "platform/dos/visible_text.h"

namespace dos {

std::string_view ErrorText(Error error) {
  switch (error) {
    case Error::kNone: return "No error";
    case Error::kFileNotFound: return "File not found";
    case Error::kPathNotFound: return "Path not found";
    case Error::kTooManyOpenFiles: return "Too many open files";
    case Error::kAccessDenied: return "Access denied";
    case Error::kInvalidHandle: return "Invalid file handle";
    case Error::kOutOfMemory: return "Insufficient memory";
    case Error::kInvalidName: return "Bad file name";
    case Error::kDiskRead: return "Disk read error";
    case Error::kDiskWrite: return "Disk write error";
    case Error::kFileNotOpen: return "File not open";
    case Error::kDiskFull: return "Disk full";
    case Error::kNotRegularFile: return "Not a regular file";
    case Error::kForeignLink: return "Link owned by another user; not followed";
    case Error::kDanglingLink: return "Link to a missing file; nothing written";
    case Error::kForeignHardLink: return "Link to a file of another user; not written";
  }
  // Reached only by a value that is no enumerator, such as a number cast to Error. The switch has
  // no default, so a compiler can warn when a new enumerator lacks its text.
  return "Unknown error";
}

bool IsRefusal(Error error) {
  switch (error) {
    case Error::kNotRegularFile:
    case Error::kForeignLink:
    case Error::kDanglingLink:
    case Error::kForeignHardLink: return true;
    default: return false;
  }
}

std::string FileErrorMessage(std::string_view name, Error error) {
  std::string line = VisibleText(name);
  switch (error) {
    case Error::kNotRegularFile: return line + " is not a regular file";
    case Error::kForeignLink: return line + " is a link owned by another user; not followed";
    case Error::kDanglingLink: return line + " is a link to a missing file; nothing written";
    case Error::kForeignHardLink:
      return line + " is a link to a file owned by another user; not written";
    default: return line + ": " + std::string(ErrorText(error));
  }
}

Error FromErrno(int err) {
  switch (err) {
    case 0: return Error::kNone;
    // POSIX also reports ENOENT when a folder on the way is missing, so kPathNotFound comes only
    // from a non-folder used as one.
    case ENOENT: return Error::kFileNotFound;
    case ENOTDIR: return Error::kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
#ifdef ETXTBSY  // not every C library has it
    case ETXTBSY:
#endif
      return Error::kAccessDenied;
    case EMFILE:
    case ENFILE: return Error::kTooManyOpenFiles;
    case EBADF: return Error::kInvalidHandle;
    case ENOMEM: return Error::kOutOfMemory;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return Error::kInvalidName;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return Error::kDiskFull;
    // Unlisted values, EIO among them, count as a read failure; code that writes needs WriteError,
    // which tells kDiskWrite instead.
    default: return Error::kDiskRead;
  }
}

}  // namespace dos
