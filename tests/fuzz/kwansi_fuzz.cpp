// libFuzzer entry: any message bytes go through the copy and the console
// layer. Cut into two pieces anywhere, the copy must come out the same, and
// no ESC may reach the terminal other than at the start of one of the
// drivers' own sequences.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ansiview/ansi_copy.h"
#include "ansiview/console_device.h"
#include "ansiview/sequence_filter.h"

namespace {

class Filtered : public ansiview::ByteSink, public ansiview::FilteredOutput {
 public:
  void Write(std::string_view bytes) override { filter.Feed(bytes, *this); }
  void Text(std::string_view text) override { out += text; }
  void Sequence(std::string_view sequence) override {
    if (!ansiview::SequenceFilter::IsPassable(sequence)) std::abort();
    out += sequence;
  }
  ansiview::SequenceFilter filter;
  std::string out;
};

std::string Copy(std::string_view input, std::size_t cut) {
  Filtered sink;
  ansiview::AnsiCopy copy(sink);
  if (copy.Feed(input.substr(0, cut))) copy.Feed(input.substr(cut));
  sink.filter.Finish();
  return sink.out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t cut = size == 0 ? 0 : data[0] % (size + 1);
  std::string whole = Copy(input, size);
  if (Copy(input, cut) != whole) std::abort();
  for (std::size_t at = whole.find('\x1b'); at != std::string::npos;
       at = whole.find('\x1b', at + 1)) {
    if (at + 1 >= whole.size() || whole[at + 1] != '[') std::abort();
  }

  static const int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  ansiview::ConsoleDevice console(
      null_fd, (size & 1) != 0 ? ansiview::OutputTable::Utf8() : ansiview::OutputTable::Raw());
  ansiview::AnsiCopy copy(console);
  copy.Feed(input);
  console.Finish();
  return 0;
}
