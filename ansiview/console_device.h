#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "ansiview/byte_sink.h"
#include "ansiview/output_table.h"
#include "ansiview/sequence_filter.h"
#include "platform/dos/error.h"
#include "platform/dos/page_buffer.h"

namespace ansiview {

// The console device "con" that a message is copied to: the bytes pass the
// sequence filter, their text is translated for the terminal, and the result
// is written to one file descriptor in large blocks. The text between the
// sequences is scanned and translated in one sweep; the filter reads only
// from each ESC on. A failed write is
// remembered, and nothing more is written after it.
class ConsoleDevice final : public ByteSink, private SequenceOutput {
 public:
  ConsoleDevice(int fd, OutputTable table);
  ~ConsoleDevice() override;
  ConsoleDevice(const ConsoleDevice&) = delete;
  ConsoleDevice& operator=(const ConsoleDevice&) = delete;

  void Write(std::string_view bytes) override;
  // Clears the terminal and homes the cursor.
  void ClearScreen();
  // Drops a sequence left open at the end and writes out what is buffered.
  dos::Error Finish();
  dos::Error Flush();
  dos::Error error() const { return error_; }
  int fd() const { return fd_; }

 private:
  void Sequence(std::string_view sequence) override;
  // Translates the text of `block` and the plain sequences within it at
  // `out` (which has room for the text's worst case), up to the first
  // sequence that the filter must read byte by byte; returns the bytes taken.
  // A stretch of sequences that all pass is looked for from `next_stretch`
  // on, which is moved on past each look.
  std::size_t TranslateBlock(std::string_view block, char*& out, const char*& next_stretch) const;
  // From `in`, whole groups of sixteen bytes in which every ESC begins a
  // sequence that passes and ends before `end`; returns where they end.
  // `look_again` tells from where another look ahead is worth making: past
  // the ESC of the first sequence that does not pass, or where this one
  // stopped looking.
  static const char* PassingStretch(const char* in, const char* end, const char*& look_again);
  // Translates such a stretch at `to`, sequences and all, and returns where
  // its translation ends.
  char* TranslateStretch(const char* in, const char* end, char* to) const;
  void MakeRoom(std::size_t bytes);

  int fd_;
  OutputTable table_;
  // Whether the table writes the bytes of every sequence that passes (ESC
  // and printable ASCII) as they are.
  bool sequences_as_text_;
  SequenceFilter filter_;
  dos::PageBuffer buffer_;
  std::size_t used_ = 0;
  std::size_t written_ = 0;  // of the message, until the table of pairs is made
  dos::Error error_ = dos::Error::kNone;
};

// The host's console: the controlling terminal when there is one, else
// standard output. The terminal is also where the key is waited for.
struct ConsoleHandle {
  int fd = 1;
  bool is_terminal = false;
  // The terminal to read the key from, or -1 when there is none.
  int terminal_fd = -1;
  bool owns_fd = false;
};
ConsoleHandle OpenConsole();
void CloseConsole(ConsoleHandle& handle);

// True when the locale's character set is UTF-8 (setlocale must have run).
bool LocaleIsUtf8();

// True when the console, once it is a terminal, draws the CP437 glyphs of
// the bytes it is given itself (the Windows console, through console calls).
bool ConsoleDrawsCp437();

// Writes all of `text` to `fd`; false on failure.
bool WriteAll(int fd, std::string_view text, dos::Error* error = nullptr);

// Reads one byte from `fd`; false at the end of its input or on a failure.
bool ReadByte(int fd, char& byte);

}  // namespace ansiview
