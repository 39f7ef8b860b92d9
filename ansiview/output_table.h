#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/dos/locale_text.h"

namespace ansiview {

// How each byte of a message's text reaches the terminal: up to three bytes
// per CP437 character, looked up in one table so that the copy costs one
// lookup per byte.
class OutputTable {
 public:
  // With a UTF-8 locale every character is written as its Unicode glyph, the
  // glyphs of the control range included, except the controls that the
  // console drivers acted on (BEL, BS, TAB, LF and CR stay controls).
  static OutputTable Utf8();

  // Otherwise the bytes go out as they are, with two exceptions that keep the
  // terminal's own command set out of reach: the C1 bytes 0x80 to 0x9F
  // (which a terminal not in UTF-8 mode reads as CSI, OSC, DCS and their
  // kin) and the control bytes that the old drivers showed as glyphs but a
  // modern terminal acts on (ENQ answers back, SO and SI switch the character
  // set for good, ...). Those are written as "?", a NUL as a blank.
  static OutputTable Raw();

  // Outside a UTF-8 locale: each character as the locale's character set
  // writes it, or its ASCII look-alike when the set lacks it; the controls
  // stay as in Utf8().
  static OutputTable ForLocale(const dos::LocaleText& text);

  // Every byte as it is, for a pipe into a program that reads code page 437
  // itself.
  static OutputTable Verbatim();

  std::string_view Bytes(std::uint8_t byte) const {
    return {&bytes_[std::size_t{byte} * kStride], length_[byte]};
  }

  // Writes the translation of `text` at `out`, up to the first ESC (which
  // begins a sequence for the filter); `out` must have room for
  // kMaxExpansion bytes per input byte plus kSlack, and is moved past what
  // was written. Returns how many bytes of `text` were taken.
  std::size_t TranslateText(std::string_view text, char*& out) const;

  static constexpr std::size_t kStride = 4;
  static constexpr std::size_t kMaxExpansion = 3;
  static constexpr std::size_t kSlack = kStride - 1;

 private:
  std::array<char, 256 * kStride> bytes_{};
  std::array<std::uint8_t, 256> length_{};
};

}  // namespace ansiview
