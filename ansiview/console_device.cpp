#include "ansiview/console_device.h"

#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ansiview {
namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 20;
constexpr std::string_view kClearScreen = "\x1b[H\x1b[2J";

}  // namespace

bool WriteAll(int fd, std::string_view text, dos::Error* error) {
  while (!text.empty()) {
    ssize_t put = ::write(fd, text.data(), text.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      if (error != nullptr) {
        *error =
            errno == ENOSPC || errno == EDQUOT ? dos::Error::kDiskFull : dos::Error::kDiskWrite;
      }
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

ConsoleDevice::ConsoleDevice(int fd, OutputTable table)
    : fd_(fd), table_(table), buffer_(kBufferSize) {}

ConsoleDevice::~ConsoleDevice() { Flush(); }

void ConsoleDevice::Write(std::string_view bytes) {
  // Translated a block at a time, each block sized so that its worst-case
  // expansion fits in the buffer.
  constexpr std::size_t kBlock =
      (kBufferSize - OutputTable::kSlack) / OutputTable::kMaxExpansion / 2;
  while (!bytes.empty() && error_ == dos::Error::kNone) {
    if (!filter_.InText() || bytes.front() == '\x1b') {
      bytes.remove_prefix(filter_.TakeSequence(bytes, *this));
      continue;
    }
    std::size_t n = std::min(bytes.size(), kBlock);
    MakeRoom(n * OutputTable::kMaxExpansion + OutputTable::kSlack);
    char* end = buffer_.data() + used_;
    bytes.remove_prefix(table_.TranslateText(bytes.substr(0, n), end));
    used_ = static_cast<std::size_t>(end - buffer_.data());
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

ConsoleHandle OpenConsole() {
  ConsoleHandle handle;
  int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0 && ::isatty(fd) == 1) {
    handle.fd = fd;
    handle.terminal_fd = fd;
    handle.is_terminal = true;
    handle.owns_fd = true;
    return handle;
  }
  if (fd >= 0) ::close(fd);
  handle.fd = STDOUT_FILENO;
  handle.is_terminal = ::isatty(STDOUT_FILENO) == 1;
  return handle;
}

void CloseConsole(ConsoleHandle& handle) {
  if (handle.owns_fd) ::close(handle.fd);
  handle = ConsoleHandle{};
}

bool LocaleIsUtf8() {
  const char* codeset = ::nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

}  // namespace ansiview
