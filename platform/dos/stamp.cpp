#include "platform/dos/stamp.h"

#include <sys/stat.h>

namespace dos {

bool GetStamp(const std::string& host_path, Stamp& stamp) {
  struct stat st {};
  if (stat(host_path.c_str(), &st) != 0) return false;
  stamp = {st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
  return true;
}

bool GetStamp(int fd, Stamp& stamp) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return false;
  stamp = {st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
  return true;
}

bool SetStamp(int fd, const Stamp& stamp) {
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = stamp.seconds;
  times[1].tv_nsec = stamp.nanoseconds;
  return futimens(fd, times) == 0;
}

Stamp TodayWithTimeOf(const Stamp& old, std::time_t now) {
  std::tm then{};
  std::tm today{};
  localtime_r(&old.seconds, &then);
  localtime_r(&now, &today);
  today.tm_hour = then.tm_hour;
  today.tm_min = then.tm_min;
  today.tm_sec = then.tm_sec;
  today.tm_isdst = -1;
  // DOS stamps keep even seconds only; the old stamp already had that form.
  return {std::mktime(&today), 0};
}

}  // namespace dos
