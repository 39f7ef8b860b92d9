/*
 * Converts between Windows file times and Stamp, and reads and sets a file's last write time with
 * them. FromFileTime and ToFileTime undo each other down to the 100 ns tick; finer nanoseconds are
 * lost on the way to Windows.
 */
#include <windows.h>

#include "platform/dos/file.h"
#include "platform/dos/stamp.h"
#include "platform/dos/wide_name.h"

namespace dos {
namespace {

// FILETIME counts 100 ns from 1601; the stamps count seconds from 1970.
constexpr std::int64_t kEpochDifference = 116444736000000000LL;
constexpr std::int64_t kTicksPerSecond = 10000000LL;

Stamp FromFileTime(const FILETIME& t) {
  const std::int64_t ticks =
      (static_cast<std::int64_t>(t.dwHighDateTime) << 32 | t.dwLowDateTime) - kEpochDifference;
  std::int64_t seconds = ticks / kTicksPerSecond;
  std::int64_t rest = ticks % kTicksPerSecond;
  // Division rounds toward zero, so a time before 1970 can leave a negative rest. One tick before
  // 1970 gives 0 and -1, which becomes -1 second and 999999900 nanoseconds.
  if (rest < 0) {
    rest += kTicksPerSecond;
    --seconds;
  }
  return {static_cast<std::time_t>(seconds), static_cast<long>(rest * 100)};
}

FILETIME ToFileTime(const Stamp& stamp) {
  const std::int64_t ticks = static_cast<std::int64_t>(stamp.seconds) * kTicksPerSecond +
                             stamp.nanoseconds / 100 + kEpochDifference;
  FILETIME t{};
  // The value goes over in two 32-bit halves, as FILETIME has no 64-bit member.
  t.dwLowDateTime = static_cast<DWORD>(static_cast<std::uint64_t>(ticks) & 0xFFFFFFFFu);
  t.dwHighDateTime = static_cast<DWORD>(static_cast<std::uint64_t>(ticks) >> 32);
  return t;
}

HANDLE HandleOf(const File& file) { return reinterpret_cast<HANDLE>(file.handle()); }

}  // namespace

bool GetStamp(const std::string& host_path, Stamp& stamp) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(WideName(host_path).c_str(), GetFileExInfoStandard, &data))
    return false;
  stamp = FromFileTime(data.ftLastWriteTime);
  return true;
}

bool GetStamp(const File& file, Stamp& stamp) {
  FILETIME written{};
  if (!file.is_open() || !GetFileTime(HandleOf(file), nullptr, nullptr, &written)) return false;
  stamp = FromFileTime(written);
  return true;
}

bool SetStamp(const File& file, const Stamp& stamp) {
  const FILETIME written = ToFileTime(stamp);
  // The null pointers leave the creation and access times unchanged.
  return file.is_open() && SetFileTime(HandleOf(file), nullptr, nullptr, &written) != 0;
}

std::tm LocalTime(std::time_t t) {
  std::tm local{};
  // The Microsoft form of this function takes the result first and the time second.
  localtime_s(&local, &t);
  return local;
}

}  // namespace dos
