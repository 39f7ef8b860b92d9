#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ansiview {

// Where the filter hands the escape sequences that it lets through, whole.
class SequenceOutput {
 public:
  virtual ~SequenceOutput() = default;
  virtual void Sequence(std::string_view sequence) = 0;
};

// ... and the runs of text around them.
class FilteredOutput : public SequenceOutput {
 public:
  virtual void Text(std::string_view text) = 0;
};

// Keeps the escape sequences of a message file to the small set that the
// console drivers these files were written for understood, so that a file
// from a stranger cannot retitle the window, fill the clipboard, make the
// terminal answer into our input, or reassign keys.
//
// Sequences are read the way those drivers read them: after ESC and "[" come
// parameters (digits, ";", "=", "?" and strings in double quotes) up to the
// final letter. Passed through unchanged are only those whose parameters are
// plain numbers and whose final byte is one of m H f A B C D s u, the erases
// J and K with no parameter or a single 0, 1 or 2, and h or l after an "="
// parameter. Every other sequence is dropped whole: an
// operating-system command (ESC "]") up to and including its BEL or ESC "\",
// the string commands ESC P, X, ^ and _ likewise (one left open ends at the
// next escape or line end), any other two- or three-byte escape (ESC c,
// ESC 7, ESC ( 0, ...) with it.
//
// A sequence may arrive split over several calls. One that is cut short by a
// control character, or by an escape that starts the next sequence, is
// dropped, and that character is handled afresh; Finish drops one that is
// still open at the end. Nothing of a dropped sequence is ever emitted.
class SequenceFilter {
 public:
  void Feed(std::string_view bytes, FilteredOutput& out);

  // For a caller that scans the text itself: whether the filter is between
  // sequences, and, when it is not or when `bytes` starts with an ESC, the
  // sequence read on from `bytes` until the filter is back between sequences
  // (or `bytes` is used up). Returns how many bytes were taken.
  bool InText() const { return state_ == State::kText; }
  std::size_t TakeSequence(std::string_view bytes, SequenceOutput& out);
  // Colour files are mostly short numeric sequences that lie whole within
  // one piece, which a caller between sequences may take in one sweep
  // instead of a byte at a time: the length of the one that starts with the
  // ESC that `bytes` starts with, or 0 when it is anything else (split,
  // quoted, overlong...) and TakeSequence must read it. `passable` tells
  // whether it may reach the terminal.
  // Inline: it runs once for every sequence of a colour file.
  [[gnu::always_inline]] static std::size_t PlainSequence(std::string_view bytes, bool& passable);
  // Ends the stream: a sequence still open is dropped.
  void Finish();

  // Whether a complete CSI sequence (ESC "[" ... final) may reach the terminal.
  static bool IsPassable(std::string_view sequence);

 private:
  // Longer than any sequence worth passing; a longer one is still read to its
  // end, so that none of it shows as text, but it is dropped.
  static constexpr std::size_t kMaxSequence = 128;

  static bool IsFinal(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }
  static bool IsDigitOrSemicolon(char c) { return (c >= '0' && c <= '9') || c == ';'; }
  // Whether a CSI sequence with this final byte and these parameters may
  // pass; `numeric` tells whether the parameters are plain numbers, `modes`
  // whether they are "=" and plain numbers.
  static bool Passes(char final_byte, std::string_view params, bool numeric, bool modes);

  enum class State : std::uint8_t {
    kText,
    kEscape,        // ESC seen
    kEscapeTail,    // ESC and intermediate bytes, waiting for the final byte
    kControl,       // ESC "[" and its parameters
    kQuoted,        // inside a double-quoted parameter string
    kCommand,       // an operating-system or string command, dropped
    kCommandEscape  // ESC inside such a command
  };

  // Handles one byte of a sequence; false when the byte ended a malformed
  // sequence and must be handled again in the new state.
  bool Step(std::uint8_t byte, SequenceOutput& out);
  void Collect(std::uint8_t byte);
  void Drop();

  State state_ = State::kText;
  std::string sequence_;
  bool too_long_ = false;
};

inline bool SequenceFilter::Passes(char final_byte, std::string_view params, bool numeric,
                                   bool modes) {
  switch (final_byte) {
    case 'm':
    case 'H':
    case 'f':
    case 'A':
    case 'B':
    case 'C':
    case 'D':
    case 's':
    case 'u': return numeric;
    case 'J':
    case 'K':
      // The drivers erased to the end, to the start or the whole of the
      // screen (J) or line (K) and knew no other form; a terminal takes "3J"
      // as "forget the scrollback", which would wipe what the user had
      // before the message.
      return params.empty() || (params.size() == 1 && params[0] >= '0' && params[0] <= '2');
    case 'h':
    case 'l':
      // The drivers' own display modes ("=7h" line wrap, "=3h" a video mode);
      // the "?" modes of a modern terminal switch on mouse and focus reports.
      return modes;
    default: return false;
  }
}

inline std::size_t SequenceFilter::PlainSequence(std::string_view bytes, bool& passable) {
#if defined(__SSE2__)
  // Nearly every sequence of a colour file sets attributes, ESC "[" numbers
  // "m", and fits in sixteen bytes: that one is recognised in a few steps.
  if (bytes.size() >= 16 && bytes[1] == '[') {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data()));
    // Digits by one signed comparison: '0' to '9' moved to the lowest ten values.
    const __m128i digit = _mm_cmplt_epi8(_mm_sub_epi8(v, _mm_set1_epi8('0' - 0x80)),
                                         _mm_set1_epi8(static_cast<char>(0x80 + 10)));
    const auto params = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(digit, _mm_cmpeq_epi8(v, _mm_set1_epi8(';')))));
    // The bits of the bytes from the third on: there are fourteen, so the
    // first byte that is not a parameter lies within the sixteen.
    const auto end = 2 + static_cast<std::size_t>(__builtin_ctz(~(params >> 2)));
    if (end < 16 && bytes[end] == 'm') {
      passable = true;
      return end + 1;
    }
  }
#endif
  std::size_t k = 1;
  if (k >= bytes.size() || bytes[k] != '[') return 0;
  ++k;
  bool modes = k < bytes.size() && bytes[k] == '=';
  if (modes) ++k;
#if defined(__SSE2__)
  // The parameters' end found in one comparison of sixteen bytes, not a
  // loop whose length changes from one sequence to the next.
  if (bytes.size() >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data()));
    const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('0' - 1)),
                                        _mm_cmplt_epi8(v, _mm_set1_epi8('9' + 1)));
    const auto params = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(digit, _mm_cmpeq_epi8(v, _mm_set1_epi8(';')))));
    k += static_cast<std::size_t>(__builtin_ctz(~(params >> k)));
  }
#endif
  // (Past the sixteen bytes, or all of a short piece.)
  while (k < bytes.size() && IsDigitOrSemicolon(bytes[k])) ++k;
  if (k >= bytes.size() || !IsFinal(static_cast<std::uint8_t>(bytes[k]))) return 0;
  if (k + 1 > kMaxSequence) return 0;
  // The parameters are plain numbers, after an "=" when `modes`.
  passable = Passes(bytes[k], std::string_view(bytes.data() + 2, k - 2), !modes, modes);
  return k + 1;
}

}  // namespace ansiview
