#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/dos/file.h"
#include "platform/dos/line_scan.h"
#include "platform/dos/page_buffer.h"

namespace dos {

// A buffered DOS text file opened for reading. A line ends at LF, CR LF or a
// lone CR; the line-end bytes are not part of the line. The text ends at the
// end of the file or at the first Ctrl+Z. Bytes are passed on untranslated.
class TextReader {
 public:
  static constexpr std::size_t kDefaultBufferSize = std::size_t{256} * 1024;

  explicit TextReader(std::size_t buffer_size = kDefaultBufferSize);

  Error Open(std::string_view name);
  Error Close();

  // Reads the next line. `line` shows at most `max_length` of its bytes (the
  // rest of that line is skipped) and stays valid until the next call. False
  // at the end of the text, and on a read error, which error() then tells.
  bool ReadLine(std::string_view& line, std::size_t max_length);
  Error error() const { return error_; }

  // Hands every line that is left to `take`, as ReadLine would give them,
  // in one loop over each block with nothing called per line but `take`.
  // Each line's view may be read up to kReadSlack bytes past its end. True
  // at the end of the text; false on a read error, which error() tells.
  template <class Take>
  bool ForEachLine(std::size_t max_length, Take&& take);

  // How far past a line's end its view may be read.
  static constexpr std::size_t kReadSlack = 64;

 private:
  // ReadLine for a line that goes on past the block, ends at the text's end,
  // or follows a CR at the block's end.
  bool ReadLineAcrossBlocks(std::string_view& line, std::size_t max_length);
  // The line gathered in spill_, with kReadSlack bytes after it.
  std::string_view SpillView();
  // Refills the buffer; false at the end of the file or on an error.
  bool Fill();

  File file_;
  std::size_t size_;  // bytes read at a time; the buffer has kReadSlack more
  PageBuffer buffer_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool at_end_ = false;
  bool skip_lf_ = false;  // the last line ended in CR; an LF may follow
  std::string spill_;     // a line that began in an earlier block
  Error error_ = Error::kNone;
};

template <class Take>
bool TextReader::ForEachLine(std::size_t max_length, Take&& take) {
  for (;;) {
    // The lines that end within the block they begin in, most of them.
    if (!skip_lf_ && start_ < end_) {
      const char* const base = buffer_.data();
      const char* const end = base + end_;
      const char* p = base + start_;
      // Takes the line that ends at the CR or LF at `stop`; false when the
      // block's lines end there (a CR that ends the block).
      auto take_text_line = [&](const char* stop) {
        const char ender = *stop;
        const auto length = static_cast<std::size_t>(stop - p);
        take(std::string_view(p, length < max_length ? length : max_length));
        p = stop + 1;
        if (ender == '\r') {
          if (p == end) {
            skip_lf_ = true;
            return false;
          }
          if (*p == '\n') ++p;
        }
        return true;
      };
      // The same for any line end, a Ctrl+Z included.
      auto take_line = [&](const char* stop) { return *stop != kTextEnd && take_text_line(stop); };
      bool stopped = false;
      // Where the text ends, when a Ctrl+Z in the block says so: the windows
      // stop short of it, and need not look for one.
      const void* const ctrl_z = std::memchr(p, kTextEnd, static_cast<std::size_t>(end - p));
      const char* const text_end = ctrl_z != nullptr ? static_cast<const char*>(ctrl_z) : end;
      // Sixty-four bytes at a time, each line end taken from a mask of them:
      // the loop's branches then depend on how many lines a window holds,
      // not on where each one ends. The windows lie on 64-byte boundaries
      // (the buffer starts on a page), so that none straddles two cache
      // lines; the first one's ends before `p` are those of lines taken.
      const char* const first_window =
          base + (static_cast<std::size_t>(p - base) & ~std::size_t{63});
      for (const char* window = first_window; !stopped && text_end - window >= 64; window += 64) {
        for (std::uint64_t ends = LineEnds64(window); ends != 0; ends &= ends - 1) {
          const char* stop = window + __builtin_ctzll(ends);
          if (stop < p) continue;  // taken: the LF of a CR LF, or before the first line
          if (!take_text_line(stop)) {
            stopped = true;
            break;
          }
          // After a CR LF its LF is the next end, taken with it (or, when the
          // CR ended the window, there is no end left to take).
          if (p == stop + 2) ends &= ends - 1;
        }
      }
      // The last few bytes of the block.
      while (!stopped) {
        const char* stop = FindLineEnd(p, end);
        stopped = stop == end || !take_line(stop);
      }
      start_ = static_cast<std::size_t>(p - base);
    }
    std::string_view line;
    if (!ReadLineAcrossBlocks(line, max_length)) return error_ == Error::kNone;
    take(line);
  }
}

// A buffered DOS text file opened for writing; every line is written with
// CR LF. The first failure sticks: later writes are dropped, and WriteLine,
// Flush and Close report it, so a full disk never goes unnoticed.
class TextWriter {
 public:
  static constexpr std::size_t kDefaultBufferSize = std::size_t{256} * 1024;

  explicit TextWriter(std::size_t buffer_size = kDefaultBufferSize);
  // Writes out what is buffered (its failure can no longer be reported: call
  // Close to know).
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // A new, empty file (an existing one is emptied).
  Error Create(std::string_view name);
  // An existing file, written after its current end. When a Ctrl+Z stands in
  // its last 128 bytes, the first line written goes in its place and the file
  // is cut there, so that the new lines are not hidden behind the old
  // end-of-text mark. A file that gets no line keeps its mark.
  Error Append(std::string_view name);

  // False once any write has failed.
  bool WriteLine(std::string_view text);
  Error Flush();
  // Flushes and closes; the first error of the file's whole use.
  Error Close();
  Error error() const { return error_; }

 private:
  File file_;
  PageBuffer buffer_;  // grows only for a line longer than itself
  std::size_t used_ = 0;
  bool cut_pending_ = false;  // the file still ends in an old Ctrl+Z to cut
  Error error_ = Error::kNone;
};

}  // namespace dos
