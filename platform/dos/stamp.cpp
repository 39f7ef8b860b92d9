#include "platform/dos/stamp.h"

namespace dos {

Stamp TodayWithTimeOf(const Stamp& old, std::time_t now) {
  const std::tm then = LocalTime(old.seconds);
  std::tm today = LocalTime(now);
  today.tm_hour = then.tm_hour;
  today.tm_min = then.tm_min;
  today.tm_sec = then.tm_sec;
  today.tm_isdst = -1;
  // DOS stamps keep even seconds only; the old stamp already had that form.
  return {std::mktime(&today), 0};
}

}  // namespace dos
