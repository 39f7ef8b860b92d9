#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dos {

// How the bytes of a text file were read.
enum class TextEncoding {
  kDefault,  // no byte-order mark: the default character set
  kUtf8,     // UTF-8 behind its byte-order mark
  kUtf16Le,  // UTF-16, little-endian, behind its byte-order mark
  kUtf16Be,  // UTF-16, big-endian, behind its byte-order mark
};

// A text file as a program reads it: the characters in one character set,
// without a byte-order mark, or where it cannot be read.
struct DecodedText {
  TextEncoding encoding = TextEncoding::kDefault;
  // The set `text` is in: "UTF-8" for a file with a byte-order mark, else
  // the default set the file was read in.
  std::string charset;
  // A file without a byte-order mark keeps its bytes; one with a mark is
  // given as UTF-8 without it. Line ends stay as the file has them.
  std::string text;
  // Empty when the whole file is text of its set; else what is wrong with
  // its first byte that is not, which stands at `line` and `column`
  // (both from 1; the column counts characters, not bytes).
  std::string problem;
  std::size_t line = 0;
  std::size_t column = 0;

  bool ok() const { return problem.empty(); }
};

// Reads the bytes of a text file: UTF-8 behind a UTF-8 byte-order mark,
// UTF-16 (little- or big-endian) behind its mark, and anything else as text
// in `default_charset`, named as CharsetConverter names sets. A set the host
// does not know is taken as it is, unchecked.
DecodedText DecodeText(std::string_view bytes, std::string_view default_charset);

// The character set that a text file without a byte-order mark is read in
// on this host: the locale's (POSIX), the console's or else the system's
// code page (Windows).
std::string HostFileCharsetName();

// The host's side of DecodeText: converts text in a named set to UTF-8.
// Returns false when some bytes are not text of the set; then `utf8` holds
// the text before the first of them and `bad` is its offset. A set the host
// cannot convert from is taken as valid, and `utf8` stays empty.
bool HostCharsetToUtf8(std::string_view charset, std::string_view bytes, std::string& utf8,
                       std::size_t& bad);

}  // namespace dos
