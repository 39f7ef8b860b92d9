#pragma once

#include <ctime>
#include <string>

namespace dos {

// A file's date and time stamp (the POSIX modification time).
struct Stamp {
  std::time_t seconds = 0;
  long nanoseconds = 0;
};

bool GetStamp(const std::string& host_path, Stamp& stamp);
bool GetStamp(int fd, Stamp& stamp);
bool SetStamp(int fd, const Stamp& stamp);

// Today's date (local time, from `now`) combined with the time of day of `old`.
Stamp TodayWithTimeOf(const Stamp& old, std::time_t now);

}  // namespace dos
