#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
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

  // Every byte as it is, NUL included: for a pipe into a program that reads
  // code page 437 itself, or for a console that draws the CP437 glyphs itself
  // and cannot be sent commands through the text.
  static OutputTable Verbatim();

  std::string_view Bytes(std::uint8_t byte) const {
    return {&bytes_[std::size_t{byte} * kStride], length_[byte]};
  }

  // Whether ESC and printable ASCII, all that a sequence that passes the
  // filter is made of, are written as they are.
  bool WritesSequencesAsTheyAre() const;

  // Writes the translation of `text` at `out`, up to the first ESC (which
  // begins a sequence for the filter), eight bytes at a time: for what the
  // sixteen-byte sweep leaves, or all of it where there is none. `out` must have room for
  // kMaxExpansion bytes per input byte plus kSlack, and is moved past what
  // was written. Returns how many bytes of `text` were taken.
  std::size_t TranslateText(std::string_view text, char*& out) const;

  // Makes the table of pairs: the translations of two characters in one
  // eight-byte entry, so that a run of glyphs costs one lookup per two bytes.
  // Half a megabyte, worth making for a long message only.
  void MakePairs();
  bool has_pairs() const { return pairs_ != nullptr; }

  // Writes the translation of the sixteen bytes at `in` at `to` (which has
  // room for kMaxExpansion bytes per byte plus kSlack) and returns where the
  // translation of the first `stop` of them ends. With the table of pairs,
  // a fixed amount of work without a branch per byte or per pair.
  char* TranslateGroup(const char* in, char* to, unsigned stop) const {
    if (!has_pairs()) {
      for (unsigned i = 0; i < stop; ++i) to = Put(in[i], to);
      return to;
    }
    const std::uint64_t* const pairs = pairs_.get();
    const std::size_t whole_pairs = stop >> 1;
    char* at = to;
#pragma GCC unroll 8
    for (std::size_t k = 0; k < 8; ++k) {
      at = k == whole_pairs ? to : at;
      to = PutPair(in + 2 * k, to, pairs);
    }
    if (whole_pairs == 8) return to;
    // An odd stop: its last character on its own after the whole pairs
    // (with an even one the character written there is not counted).
    char* after = Put(in[2 * whole_pairs], at);
    return (stop & 1) != 0 ? after : at;
  }

  static constexpr std::size_t kStride = 4;
  static constexpr std::size_t kMaxExpansion = 3;
  // A pair's entry is written whole, two bytes past its worst case.
  static constexpr std::size_t kSlack = 8;

 private:
  // The translation of the two characters at `in`, through the table of
  // pairs: one eight-byte store, whose top byte tells how much of it counts.
  // (A loop passes the table's place from a local: a store through `to`
  // could alias the member, which would then be loaded again for every
  // pair.)
  static char* PutPair(const char* in, char* to, const std::uint64_t* pairs) {
    std::uint16_t pair = 0;
    std::memcpy(&pair, in, 2);
    const std::uint64_t entry = pairs[pair];
    std::memcpy(to, &entry, 8);
    return to + (entry >> 56);
  }

  // A fixed four-byte copy compiles to one store; the length says how much
  // of it counts.
  char* Put(char c, char* to) const {
    auto b = static_cast<std::uint8_t>(c);
    std::memcpy(to, &bytes_[std::size_t{b} * kStride], kStride);
    return to + length_[b];
  }

  std::array<char, 256 * kStride> bytes_{};
  std::array<std::uint8_t, 256> length_{};
  // Indexed by two bytes as they lie in memory (the first the low byte):
  // their glyphs in the low bytes, the glyphs' length in the top one. Shared
  // by the table's copies.
  std::shared_ptr<const std::uint64_t[]> pairs_;
};

}  // namespace ansiview
