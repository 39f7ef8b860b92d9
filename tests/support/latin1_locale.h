#pragma once

#include <cstdlib>
#include <string>

// A Latin-1 locale for a child process, compiled with localedef into
// `dir`/en_US.ISO-8859-1, so the tests need no locale installed on the
// machine; the child runs with LOCPATH=`dir` and LC_ALL=kLatin1Locale. False
// when localedef or its sources (Debian's `locales`) are missing.
inline constexpr const char* kLatin1Locale = "en_US.ISO-8859-1";

inline bool MakeLatin1Locale(const std::string& dir) {
  const std::string command =
      "localedef -i en_US -f ISO-8859-1 '" + dir + "/" + kLatin1Locale + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}
