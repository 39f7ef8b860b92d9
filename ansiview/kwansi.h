#pragma once

#include <string_view>

#include "ansiview/output_table.h"

namespace ansiview {

// Where one run of kwansi reads and writes.
struct KwansiIo {
  // The console device that the message is copied to.
  int console_fd = 1;
  // Whether that device is a terminal (only then is the screen cleared).
  bool console_is_terminal = false;
  // The terminal the closing key is read from; -1 when there is none, and
  // then the program does not wait.
  int terminal_fd = -1;
  // The program's own messages, and the line typed at the prompt.
  int message_fd = 1;
  int line_fd = 0;
  // Where a failure to write the copy is told when the copy itself went to
  // `message_fd`.
  int error_fd = 2;
  // How the message's text is written to the console.
  OutputTable table = OutputTable::Raw();
};

// The exit status of a run whose input or output failed.
inline constexpr int kFailureStatus = 2;
// The terminal went away while the message waited for its key.
inline constexpr int kTerminalGoneStatus = 1;

// One whole run for the given command tail: clears the screen, obtains the
// file name, copies the ANSI part of the file to the console, tells when
// there was none, waits for a key and returns the exit status.
int RunKwansi(std::string_view command_tail, const KwansiIo& io);

}  // namespace ansiview
