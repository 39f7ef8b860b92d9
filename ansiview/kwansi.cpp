#include "ansiview/kwansi.h"

#include <string>
#include <vector>

#include "ansiview/ansi_copy.h"
#include "ansiview/command_tail.h"
#include "ansiview/console_device.h"
#include "ansiview/key_wait.h"
#include "platform/dos/file.h"
#include "platform/dos/host_text.h"
#include "platform/dos/page_buffer.h"

namespace ansiview {
namespace {

constexpr std::string_view kPrompt = "Filename:? ";
constexpr std::string_view kNoAnsi = "No Ansi contained in input file!\n";
constexpr std::size_t kReadSize = std::size_t{1} << 18;
// No file name is longer; a longer line is cut here and then fails to open.
constexpr std::size_t kMaxLine = 4096;

void Say(int fd, std::string_view text) { WriteAll(fd, text); }

void SayFailure(int fd, std::string_view what, std::string_view name, dos::Error error) {
  // A file refused on purpose says why in a sentence of its own. The message
  // is CP437 text, as the console shows it; the name opened keeps every
  // character it has.
  std::string line = dos::IsRefusal(error) ? std::string() : std::string(what);
  line += dos::FileErrorMessage(dos::ShownName(name), error);
  line += '\n';
  Say(fd, line);
}

// A line from the prompt's input, without its line end; empty at the end of
// the input or when nothing can be read.
std::string ReadLine(int fd) {
  std::string line;
  char c = 0;
  while (ReadByte(fd, c) && c != '\n') {
    if (line.size() < kMaxLine) line += c;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

int RunKwansi(std::string_view command_tail, const KwansiIo& io) {
  ConsoleDevice console(io.console_fd, io.table);
  if (io.console_is_terminal) {
    console.ClearScreen();
    console.Flush();
  }

  std::string name = FileNameFromTail(command_tail);
  if (name.empty()) {
    Say(io.message_fd, kPrompt);
    name = ReadLine(io.line_fd);
  }
  if (name.empty()) return 0;

  // The name reaches the host as a C string; a NUL in it would open another file.
  dos::File input;
  dos::Error open_error = name.find('\0') != std::string::npos
                              ? dos::Error::kInvalidName
                              : input.Open(name, dos::File::Mode::kRead);
  if (open_error != dos::Error::kNone) {
    SayFailure(io.message_fd, "Cannot open ", name, open_error);
    return kFailureStatus;
  }

  AnsiCopy copy(console);
  dos::PageBuffer block(kReadSize);
  for (;;) {
    dos::Error read_error = dos::Error::kNone;
    std::size_t got = input.Read(block.data(), block.size(), &read_error);
    if (read_error != dos::Error::kNone) {
      console.Finish();
      SayFailure(io.message_fd, "Cannot read ", name, read_error);
      return kFailureStatus;
    }
    if (got == 0 || !copy.Feed(std::string_view(block.data(), got))) break;
    if (console.error() != dos::Error::kNone) break;
  }
  input.Close();
  if (dos::Error write_error = console.Finish(); write_error != dos::Error::kNone) {
    int fd = io.console_fd == io.message_fd ? io.error_fd : io.message_fd;
    SayFailure(fd, "Cannot write to ", "the console", write_error);
    return kFailureStatus;
  }

  if (!copy.escape_seen()) Say(io.message_fd, kNoAnsi);
  // A terminal that has gone ends the run as a failure: nobody saw the message.
  if (WaitForKey(io.terminal_fd) == KeyWait::kTerminalGone) return kTerminalGoneStatus;
  return 0;
}

}  // namespace ansiview
