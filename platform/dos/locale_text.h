#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dos {

// Code page 437 text as the user's character set can show it. Under a UTF-8
// locale every byte becomes its Unicode glyph. Under any other locale a glyph
// that the character set holds is written in it (an e acute in Latin-1 stays
// an e acute); one that it lacks becomes its ASCII look-alike, so a frame of
// double lines reads "+===+" rather than as stray letters. A character-set
// byte that a terminal would act on (a control, DEL, C1, or the shift
// sequences of a stateful set) never stands for a glyph: the look-alike is
// used instead.
class LocaleText {
 public:
  // For the character set of the current LC_CTYPE (setlocale must have run).
  static LocaleText FromLocale();
  // For a character set named as the C library's converter knows it
  // ("UTF-8", "ISO-8859-1", "ANSI_X3.4-1968"); an unknown one gives ASCII
  // look-alikes throughout.
  static LocaleText ForCharset(std::string_view charset);
  // The code page's own bytes, for a reader of CP437 (a file, a DOS
  // program): every letter and sign as it is, 0x80 to 0x9F included; only
  // the control range (0x00 to 0x1F, 0x7F) takes its look-alike, since a
  // byte there acts rather than shows.
  static LocaleText CodePage437();

  bool utf8() const { return utf8_; }
  // The character set's name, as it was asked for.
  const std::string& charset() const { return charset_; }
  // The bytes that show the glyph of one CP437 byte: 1 to kMaxBytes of them.
  std::string_view Glyph(std::uint8_t byte) const {
    return {&bytes_[std::size_t{byte} * kMaxBytes], length_[byte]};
  }
  std::string Convert(std::string_view cp437) const;

  static constexpr std::size_t kMaxBytes = 4;

 private:
  LocaleText() = default;

  std::array<char, 256 * kMaxBytes> bytes_{};
  std::array<std::uint8_t, 256> length_{};
  bool utf8_ = false;
  std::string charset_;
};

}  // namespace dos
