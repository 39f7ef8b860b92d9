#pragma once

#include <ctime>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "platform/dos/locale_text.h"

namespace kwset {

// Where the program meets the world: its standard streams, the character
// sets of its texts, and the clock that dates KW.EXE.
struct Io {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  const dos::LocaleText& text;
  std::time_t now = 0;
  // The set of a settings file without a byte-order mark; empty for the set
  // of `text`, the one kwinfo writes.
  std::string file_charset;
};

// The whole program: arguments (without the program name) in, the changes
// on `out`, every refused line and any failure on `err`. Returns the exit
// status: 0 written or nothing to change, 1 a refused settings file or a
// failed read or write, 2 wrong usage.
int RunKwset(std::span<const std::string_view> args, Io& io);

}  // namespace kwset
