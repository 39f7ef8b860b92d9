#include "ansiview/console_device.h"

#include <algorithm>
#include <cstring>

namespace ansiview {
namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 20;
constexpr std::string_view kClearScreen = "\x1b[H\x1b[2J";

}  // namespace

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
    bytes.remove_prefix(TranslateBlock(bytes.substr(0, n), end));
    used_ = static_cast<std::size_t>(end - buffer_.data());
  }
}

std::size_t ConsoleDevice::TranslateBlock(std::string_view block, char*& out) const {
  std::size_t taken = 0;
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
      // Colour sequences are short: one fixed copy of a few bytes more than
      // the sequence, when the block holds them (and so has room for them),
      // is cheaper than a copy of its exact length.
      constexpr std::size_t kShort = 16;
      if (length <= kShort && rest.size() >= kShort) {
        std::memcpy(out, rest.data(), kShort);
      } else {
        std::memcpy(out, rest.data(), length);
      }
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
