#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dos {

// The host's side of LocaleText: the name of the user's character set, and a
// converter from UTF-8 into a named set.

// The character set that text written for the user must be in, by a name
// that CharsetConverter takes ("UTF-8" for Unicode).
std::string HostCharsetName();

// True when a byte from 0x80 to 0x9F may be taken for a C1 control whatever
// the character set makes of it: a POSIX terminal in an 8-bit set acts on
// them (0x9B starts a sequence). False on Windows, where the console and the
// programs that read a file take such a byte for what its code page says (in
// CP437 and 850 they are letters).
bool C1BytesMayAct();

class CharsetConverter {
 public:
  explicit CharsetConverter(std::string_view charset);
  ~CharsetConverter();
  CharsetConverter(const CharsetConverter&) = delete;
  CharsetConverter& operator=(const CharsetConverter&) = delete;

  // False when the host knows no such character set.
  bool usable() const { return handle_ != kNone; }
  // The bytes of one glyph, given in UTF-8, in the character set, shift
  // sequences of a stateful set included; empty when the set lacks it.
  std::string FromUtf8(std::string_view utf8);

 private:
  static constexpr std::intptr_t kNone = -1;
  std::intptr_t handle_ = kNone;  // the host's converter, or its code page number
};

}  // namespace dos
