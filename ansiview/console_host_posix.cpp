/*
 * Implements the console helpers with POSIX calls, retrying interrupted reads and writes and
 * preferring the controlling terminal to standard output.
 */
#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "ansiview/console_device.h"

namespace ansiview {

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
    // A write may take only part of the text; the loop goes on with the rest.
    text.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

bool ReadByte(int fd, char& byte) {
  for (;;) {
    ssize_t got = ::read(fd, &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    // At the end of input read gives 0, so this is false, as on an error.
    return got == 1;
  }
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
  // Here owns_fd stays false, so CloseConsole leaves standard output open, and terminal_fd stays
  // -1 even if it is a terminal.
  handle.fd = STDOUT_FILENO;
  handle.is_terminal = ::isatty(STDOUT_FILENO) == 1;
  return handle;
}

void CloseConsole(ConsoleHandle& handle) {
  if (handle.owns_fd) ::close(handle.fd);
  // The reset clears owns_fd, so a second call closes nothing.
  handle = ConsoleHandle{};
}

bool LocaleIsUtf8() {
  const char* codeset = ::nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

}  // namespace ansiview
