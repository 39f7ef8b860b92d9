#include "ansiview/console_device.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ansiview {
namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 20;
constexpr std::string_view kClearScreen = "\x1b[H\x1b[2J";
// After this much of a message the table of pairs is made: it costs about as
// much as translating two megabytes without it saves.
constexpr std::size_t kPairsPayOff = std::size_t{2} << 20;

}  // namespace

ConsoleDevice::ConsoleDevice(int fd, OutputTable table)
    : fd_(fd),
      table_(std::move(table)),
      sequences_as_text_(table_.WritesSequencesAsTheyAre()),
      buffer_(kBufferSize) {}

ConsoleDevice::~ConsoleDevice() { Flush(); }

void ConsoleDevice::Write(std::string_view bytes) {
  // Translated a block at a time, each block sized so that its worst-case
  // expansion fits in the buffer.
  constexpr std::size_t kBlock =
      (kBufferSize - OutputTable::kSlack) / OutputTable::kMaxExpansion / 2;
  if (!table_.has_pairs() && (written_ += bytes.size()) >= kPairsPayOff) table_.MakePairs();
  // Where the translation may next look for a stretch of sequences that all
  // pass (none at all when the table does not write them as they are); kept
  // across the sequences the filter reads, so that a message thick with
  // ones that do not pass has no byte looked over twice.
  const char* next_stretch = sequences_as_text_ ? bytes.data() : bytes.data() + bytes.size();
  while (!bytes.empty() && error_ == dos::Error::kNone) {
    if (!filter_.InText() || bytes.front() == '\x1b') {
      bytes.remove_prefix(filter_.TakeSequence(bytes, *this));
      continue;
    }
    std::size_t n = std::min(bytes.size(), kBlock);
    MakeRoom(n * OutputTable::kMaxExpansion + OutputTable::kSlack);
    char* end = buffer_.data() + used_;
    bytes.remove_prefix(TranslateBlock(bytes.substr(0, n), end, next_stretch));
    used_ = static_cast<std::size_t>(end - buffer_.data());
  }
}

#if defined(__SSE2__)
namespace {

// The bytes of `v` that every table writes as they are (printable ASCII,
// CR and LF) set to all ones. Signed compares: the bytes from 0x80 on count
// as below the blank.
__m128i PlainBytes(__m128i v) {
  return _mm_or_si128(
      _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(0x1F)), _mm_cmplt_epi8(v, _mm_set1_epi8(0x7F))),
      _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))));
}

// One bit for each ESC among the sixteen bytes at `p`.
unsigned EscapeBits(const char* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\x1b'))));
}

// Sequences are looked over this far ahead of the translation, which then
// finds the bytes still in the nearest cache.
constexpr std::size_t kStretch = 4096;
// A stretch shorter than this ends the looks ahead for the next
// kStretchPause bytes.
constexpr std::ptrdiff_t kShortStretch = 64;
constexpr std::ptrdiff_t kStretchPause = 256;

}  // namespace

const char* ConsoleDevice::PassingStretch(const char* in, const char* end,
                                          const char*& look_again) {
  // Whole sixty-four-byte runs, their ESCs found in one mask each.
  const char* const limit =
      in + std::min<std::size_t>(kStretch, static_cast<std::size_t>(end - in) & ~std::size_t{63});
  const char* stop = limit;
  look_again = limit;
  for (const char* run = in; run < limit; run += 64) {
    std::uint64_t escapes = EscapeBits(run) | std::uint64_t{EscapeBits(run + 16)} << 16 |
                            std::uint64_t{EscapeBits(run + 32)} << 32 |
                            std::uint64_t{EscapeBits(run + 48)} << 48;
    for (; escapes != 0; escapes &= escapes - 1) {
      const char* at = run + __builtin_ctzll(escapes);
      bool passable = false;
      if (SequenceFilter::PlainSequence(std::string_view(at, static_cast<std::size_t>(end - at)),
                                        passable) == 0 ||
          !passable) {
        stop = at;
        look_again = at + 1;
        run = limit;
        break;
      }
    }
  }
  // Whole groups of sixteen: what is left before the sequence that did not
  // pass goes the usual way. A sequence that passed may run on past the
  // stretch; its last bytes are text to the sweep after it, which writes
  // them as they are too.
  return in + (static_cast<std::size_t>(stop - in) & ~std::size_t{15});
}

char* ConsoleDevice::TranslateStretch(const char* in, const char* end, char* to) const {
  const __m128i escape = _mm_set1_epi8('\x1b');
  for (; in < end; in += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    // The ESCs too: the sequences' bytes go out as they are.
    const __m128i plain = _mm_or_si128(PlainBytes(v), _mm_cmpeq_epi8(v, escape));
    if (_mm_movemask_epi8(plain) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to), v);
      to += 16;
    } else {
      to = table_.TranslateGroup(in, to, 16);
    }
  }
  return to;
}
#endif

std::size_t ConsoleDevice::TranslateBlock(std::string_view block, char*& out,
                                          [[maybe_unused]] const char*& next_stretch) const {
  std::size_t taken = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time, the sequences between the runs of text taken in
  // the same loop: plain text (line ends included) is stored as it is, a
  // group with other characters goes through the table whole, and a plain
  // sequence is copied whole. There is room at `out` for three bytes per
  // byte of the block left, and so for any sixteen bytes' translation.
  const char* in = block.data();
  const char* const end = in + block.size();
  char* to = out;
  const __m128i escape = _mm_set1_epi8('\x1b');
  while (end - in >= 16) {
    if (in >= next_stretch) {
      // Where every sequence passes, the table writes their bytes as they
      // are: a stretch of such text and sequences is translated whole, with
      // no stop at each ESC. None is looked for again until the sweep is
      // past the sequence that ended this one.
      const char* stretch = PassingStretch(in, end, next_stretch);
      // A short one (sequences that do not pass lie close together) is not
      // worth its look ahead: the sweep goes on by itself for a while.
      if (stretch - in < kShortStretch) {
        next_stretch = end - next_stretch > kStretchPause ? next_stretch + kStretchPause : end;
      }
      if (stretch != in) {
        to = TranslateStretch(in, stretch, to);
        in = stretch;
        continue;
      }
    }
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const auto plain_bits = static_cast<unsigned>(_mm_movemask_epi8(PlainBytes(v)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), v);
    if (plain_bits == 0xFFFF) {
      to += 16;
      in += 16;
      continue;
    }
    const auto escape_bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, escape)));
    // The characters up to the first ESC (all sixteen when there is none)
    // are the text; what is written for the bytes after it is written over.
    const unsigned stop = static_cast<unsigned>(__builtin_ctz(escape_bits | 0x10000u));
    const auto lead = static_cast<unsigned>(__builtin_ctz(~plain_bits));
    to = lead < stop ? table_.TranslateGroup(in, to, stop) : to + stop;
    in += stop;
    if (stop == 16) continue;
    bool passable = false;
    std::size_t length = SequenceFilter::PlainSequence(
        std::string_view(in, static_cast<std::size_t>(end - in)), passable);
    if (length == 0) {
      out = to;
      return static_cast<std::size_t>(in - block.data());
    }
    if (passable) {
      // A colour sequence is short: one fixed copy of sixteen bytes (the
      // block holds them, so there is room) is cheaper than one of its exact
      // length.
      if (length <= 16 && end - in >= 16) {
        std::memcpy(to, in, 16);
      } else {
        std::memcpy(to, in, length);
      }
      to += length;
    }
    in += length;
  }
  out = to;
  taken = static_cast<std::size_t>(in - block.data());
#endif
  // The last few bytes (or all of them without SSE2).
  for (;;) {
    taken += table_.TranslateText(block.substr(taken), out);
    if (taken == block.size()) return taken;
    // At an ESC. A sequence is never longer than its bytes in the block, so
    // it fits in the room the text was given.
    bool passable = false;
    std::string_view rest = block.substr(taken);
    std::size_t length = SequenceFilter::PlainSequence(rest, passable);
    if (length == 0) return taken;
    if (passable) {
      std::memcpy(out, rest.data(), length);
      out += length;
    }
    taken += length;
  }
}

void ConsoleDevice::ClearScreen() { Sequence(kClearScreen); }

dos::Error ConsoleDevice::Finish() {
  filter_.Finish();
  return Flush();
}

dos::Error ConsoleDevice::Flush() {
  if (error_ == dos::Error::kNone && used_ > 0) {
    WriteAll(fd_, std::string_view(buffer_.data(), used_), &error_);
  }
  used_ = 0;
  return error_;
}

void ConsoleDevice::MakeRoom(std::size_t bytes) {
  if (kBufferSize - used_ < bytes) Flush();
}

void ConsoleDevice::Sequence(std::string_view sequence) {
  MakeRoom(sequence.size());
  std::memcpy(buffer_.data() + used_, sequence.data(), sequence.size());
  used_ += sequence.size();
}

}  // namespace ansiview
