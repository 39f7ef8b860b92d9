// libFuzzer entry: any message bytes go through the copy and the console
// layer. Cut into two pieces anywhere, the copy must come out the same, and
// no ESC may reach the terminal other than at the start of one of the
// drivers' own sequences; the console's sweep (with and without its table of
// pairs) must write what the filter and the table give byte by byte.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "ansiview/ansi_copy.h"
#include "ansiview/console_device.h"
#include "ansiview/sequence_filter.h"

namespace {

class Filtered : public ansiview::ByteSink, public ansiview::FilteredOutput {
 public:
  explicit Filtered(const ansiview::OutputTable* table = nullptr) : table_(table) {}
  void Write(std::string_view bytes) override { filter.Feed(bytes, *this); }
  void Text(std::string_view text) override {
    if (table_ == nullptr) {
      out += text;
      return;
    }
    for (char c : text) out += table_->Bytes(static_cast<std::uint8_t>(c));
  }
  void Sequence(std::string_view sequence) override {
    if (!ansiview::SequenceFilter::IsPassable(sequence)) std::abort();
    out += sequence;
  }
  ansiview::SequenceFilter filter;
  std::string out;

 private:
  const ansiview::OutputTable* table_;
};

std::string Copy(std::string_view input, std::size_t cut) {
  Filtered sink;
  ansiview::AnsiCopy copy(sink);
  if (copy.Feed(input.substr(0, cut))) copy.Feed(input.substr(cut));
  sink.filter.Finish();
  return sink.out;
}

// What the console device writes for the message, read back from a file in
// memory.
std::string ThroughConsole(std::string_view input, ansiview::OutputTable table) {
  static const int fd = ::memfd_create("kwansi-fuzz", MFD_CLOEXEC);
  if (fd < 0 || ::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) std::abort();
  {
    ansiview::ConsoleDevice console(fd, std::move(table));
    ansiview::AnsiCopy copy(console);
    copy.Feed(input);
    if (console.Finish() != dos::Error::kNone) std::abort();
  }
  std::string written(static_cast<std::size_t>(::lseek(fd, 0, SEEK_CUR)), '\0');
  if (::pread(fd, written.data(), written.size(), 0) != static_cast<ssize_t>(written.size())) {
    std::abort();
  }
  return written;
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

  // The tables made once (a table of pairs is half a megabyte); copies share it.
  static const ansiview::OutputTable kTables[4] = {
      ansiview::OutputTable::Raw(), ansiview::OutputTable::Utf8(),
      [] {
        ansiview::OutputTable raw = ansiview::OutputTable::Raw();
        raw.MakePairs();
        return raw;
      }(),
      [] {
        ansiview::OutputTable utf8 = ansiview::OutputTable::Utf8();
        utf8.MakePairs();
        return utf8;
      }()};
  const ansiview::OutputTable& table = kTables[size % 4];
  Filtered reference(&table);
  ansiview::AnsiCopy reference_copy(reference);
  reference_copy.Feed(input);
  reference.filter.Finish();
  if (ThroughConsole(input, table) != reference.out) std::abort();
  return 0;
}
