#include "platform/dos/error.h"

#include <cerrno>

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
  }
  return "Unknown error";
}

Error FromErrno(int err) {
  switch (err) {
    case 0: return Error::kNone;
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
    default: return Error::kDiskRead;
  }
}

}  // namespace dos
