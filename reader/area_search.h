#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/dos/file.h"

namespace keyboard {

// The forward search for an installation area's identifying text. The file is
// read from its start in blocks of 65519 bytes that overlap by the text's
// length plus one, and the block where a search ended stays in the buffer, so
// the next search looks there first without touching the file.
class AreaSearch {
 public:
  static constexpr std::size_t kBufferSize = 65519;

  enum class Status { kFound, kAbsent, kSeekError, kReadError };
  struct Result {
    Status status = Status::kAbsent;
    // File offset of the byte after the text's last character; 0 unless found.
    std::int64_t position = 0;
  };

  // Reserves the buffer (once; it is kept for later targets) and marks it empty.
  void Reset();

  // Looks for the characters of `id` (exactly, case-sensitively; a length byte
  // in front of them in the file is not needed) and delivers the
  // destination's size of bytes that follow them. The destination is left
  // alone unless the result is kFound.
  Result Find(dos::File& file, std::string_view id, std::span<std::uint8_t> destination);

  bool loaded() const { return loaded_; }
  std::size_t valid_count() const { return valid_count_; }
  std::int64_t bytes_consumed() const { return bytes_consumed_; }

 private:
  std::size_t Search(std::string_view id) const;
  Result Deliver(dos::File& file, std::size_t index, std::size_t key_length,
                 std::span<std::uint8_t> destination);

  std::vector<std::uint8_t> buffer_;
  bool loaded_ = false;
  std::size_t valid_count_ = 0;
  std::int64_t bytes_consumed_ = 0;
};

}  // namespace keyboard
