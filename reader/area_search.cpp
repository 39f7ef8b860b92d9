#include "reader/area_search.h"

#include <cstring>

namespace keyboard {

void AreaSearch::Reset() {
  if (buffer_.size() != kBufferSize) buffer_.assign(kBufferSize, 0);
  loaded_ = false;
  valid_count_ = 0;
  bytes_consumed_ = 0;
}

std::size_t AreaSearch::Search(std::string_view id) const {
  // The C library's find of a first byte, then a compare, on every host.
  const std::string_view loaded(reinterpret_cast<const char*>(buffer_.data()), valid_count_);
  return loaded.find(id);
}

AreaSearch::Result AreaSearch::Deliver(dos::File& file, std::size_t index, std::size_t key_length,
                                       std::span<std::uint8_t> destination) {
  const std::size_t start = index + key_length - 1;
  Result result{Status::kFound, bytes_consumed_ - static_cast<std::int64_t>(valid_count_) +
                                    static_cast<std::int64_t>(start)};
  if (start + destination.size() <= valid_count_) {
    std::memcpy(destination.data(), buffer_.data() + start, destination.size());
    return result;
  }
  if (file.Seek(result.position) != dos::Error::kNone) return {Status::kSeekError, 0};
  dos::Error error = dos::Error::kNone;
  std::size_t got = file.Read(destination.data(), destination.size(), &error);
  if (error != dos::Error::kNone || got < destination.size()) return {Status::kReadError, 0};
  return result;
}

AreaSearch::Result AreaSearch::Find(dos::File& file, std::string_view id,
                                    std::span<std::uint8_t> destination) {
  if (id.empty()) return {};
  if (buffer_.size() != kBufferSize) Reset();
  const std::size_t key_length = id.size() + 1;

  if (loaded_) {
    if (std::size_t i = Search(id); i != std::string_view::npos) {
      return Deliver(file, i, key_length, destination);
    }
  }

  if (file.Seek(0) != dos::Error::kNone) return {Status::kSeekError, 0};
  dos::Error error = dos::Error::kNone;
  std::size_t got = file.Read(buffer_.data(), kBufferSize, &error);
  if (error != dos::Error::kNone) return {Status::kReadError, 0};
  loaded_ = true;
  valid_count_ = got;
  bytes_consumed_ = static_cast<std::int64_t>(got);

  for (;;) {
    if (std::size_t i = Search(id); i != std::string_view::npos) {
      return Deliver(file, i, key_length, destination);
    }
    if (valid_count_ < key_length || got == 0) return {};
    // Keep the tail of this block in front of the next one, so that a text
    // cut by the block boundary is still seen whole.
    std::memmove(buffer_.data(), buffer_.data() + valid_count_ - key_length, key_length);
    got = file.Read(buffer_.data() + key_length, kBufferSize - key_length, &error);
    if (error != dos::Error::kNone) return {Status::kReadError, 0};
    bytes_consumed_ += static_cast<std::int64_t>(got);
    valid_count_ = got + key_length;
  }
}

}  // namespace keyboard
