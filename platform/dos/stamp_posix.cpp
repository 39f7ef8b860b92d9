/*
 * Reads and sets a file's modification time to the nanosecond through POSIX calls, and turns a
 * time into local calendar fields. When a read fails, the caller's stamp stays as it was.
 */
#include <sys/stat.h>

#include "platform/dos/file.h"
#include "platform/dos/stamp.h"

namespace dos {

bool GetStamp(const std::string& host_path, Stamp& stamp) {
  struct stat st {};
  if (stat(host_path.c_str(), &st) != 0) return false;
  stamp = {st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
  return true;
}

bool GetStamp(const File& file, Stamp& stamp) {
  struct stat st {};
  if (fstat(static_cast<int>(file.handle()), &st) != 0) return false;
  stamp = {st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
  return true;
}

bool SetStamp(const File& file, const Stamp& stamp) {
  struct timespec times[2];
  times[0].tv_sec = 0;
  // Leaves the access time alone; the seconds beside it are then ignored.
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = stamp.seconds;
  times[1].tv_nsec = stamp.nanoseconds;
  return futimens(static_cast<int>(file.handle()), times) == 0;
}

std::tm LocalTime(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

}  // namespace dos
