// Any command tail, and any line typed at the "Filename:? " prompt, through a
// whole run of kwansi in a folder that holds one message. The name from a
// tail has no leading blank and no small letter; the run ends with 0 or 2.
// Names that leave the folder are skipped: device files never end.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

#include "ansiview/command_tail.h"
#include "ansiview/kwansi.h"
#include "tests/fuzz/fuzz_scratch.h"

namespace {

bool StaysHere(std::string_view name) {
  const std::size_t start = name.find_first_not_of(' ');
  return name.find("..") == std::string_view::npos &&
         (start == std::string_view::npos || (name[start] != '/' && name[start] != '~'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The tail and the typed line are cut apart at the first NUL.
  const std::string input = AsString(data, size);
  const std::size_t cut = std::min(input.find('\0'), input.size());
  const std::string tail = input.substr(0, cut);
  const std::string typed = cut < input.size() ? input.substr(cut + 1) : "";
  if (!StaysHere(tail) || !StaysHere(typed)) return 0;

  const std::string name = ansiview::FileNameFromTail(tail);
  const std::size_t start = tail.find_first_not_of(' ');
  if (name.size() != (start == std::string::npos ? 0 : tail.size() - start)) std::abort();
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = tail[start + i];
    if (name[i] != (c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c)) std::abort();
  }

  EnterFuzzScratch();
  static const bool message = [] {
    ScratchDir::Write("MSG.TXT", "Hello \x1b[1;33mthere\x1b[0m\r\n---\r\n");
    return true;
  }();
  (void)message;
  const int line_fd = memfd_create("typed", 0);
  const int null_fd = memfd_create("out", 0);
  if (line_fd < 0 || null_fd < 0) std::abort();
  if (write(line_fd, typed.data(), typed.size()) != static_cast<ssize_t>(typed.size())) {
    std::abort();
  }
  lseek(line_fd, 0, SEEK_SET);
  ansiview::KwansiIo io;
  io.console_fd = null_fd;
  io.message_fd = null_fd;
  io.error_fd = null_fd;
  io.line_fd = line_fd;
  const int status = ansiview::RunKwansi(tail, io);
  close(line_fd);
  close(null_fd);
  if (status != 0 && status != ansiview::kFailureStatus) std::abort();
  return 0;
}
