#pragma once

#include <ctime>
#include <string>
#include <tuple>

namespace dos {

class File;

// A file's date and time stamp (its last modification time).
struct Stamp {
  std::time_t seconds = 0;
  long nanoseconds = 0;
  // Whether this stamp is the earlier one.
  bool operator<(const Stamp& other) const {
    return std::tie(seconds, nanoseconds) < std::tie(other.seconds, other.nanoseconds);
  }
};

bool GetStamp(const std::string& host_path, Stamp& stamp);
bool GetStamp(const File& file, Stamp& stamp);
bool SetStamp(const File& file, const Stamp& stamp);

// The local calendar time of `t`.
std::tm LocalTime(std::time_t t);

// Today's date (local time, from `now`) combined with the time of day of `old`.
Stamp TodayWithTimeOf(const Stamp& old, std::time_t now);

}  // namespace dos
