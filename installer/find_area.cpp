#include "installer/find_area.h"

#include <cstring>
#include <vector>

namespace installer {

namespace {

// Offset of the first occurrence of the key in the first `n` bytes of the buffer.
std::optional<std::size_t> SearchBlock(const std::vector<char>& buffer, std::size_t n,
                                       std::string_view key) {
  if (key.empty() || n < key.size()) return std::nullopt;
  const void* hit = memmem(buffer.data(), n, key.data(), key.size());
  if (hit == nullptr) return std::nullopt;
  return static_cast<std::size_t>(static_cast<const char*>(hit) - buffer.data());
}

}  // namespace

std::string SearchKey(std::string_view id) {
  std::string key(1, static_cast<char>(id.size()));
  key += id;
  return key;
}

std::optional<std::int64_t> FindAreaBackward(dos::File& file, std::string_view key) {
  const auto block = static_cast<std::int64_t>(kSearchBlock);
  const auto k = static_cast<std::int64_t>(key.size());
  const std::int64_t step = block - k;
  std::int64_t size = file.Size();
  if (size < 0 || k == 0 || step <= 0) return std::nullopt;

  std::vector<char> buffer(kSearchBlock);
  std::int64_t p = size > block ? size - block : 0;
  if (file.Seek(p) != dos::Error::kNone) return std::nullopt;
  dos::Error error = dos::Error::kNone;
  std::size_t n = file.Read(buffer.data(), kSearchBlock, &error);
  if (error != dos::Error::kNone) return std::nullopt;
  if (auto hit = SearchBlock(buffer, n, key)) return p + static_cast<std::int64_t>(*hit);

  std::vector<char> overlap(static_cast<std::size_t>(k));
  while (p > 0) {
    std::memcpy(overlap.data(), buffer.data(), overlap.size());
    std::int64_t q = p > step ? p - step : 0;
    auto m = static_cast<std::size_t>(p - q);
    if (file.Seek(q) != dos::Error::kNone) return std::nullopt;
    if (file.Read(buffer.data(), m, &error) != m || error != dos::Error::kNone) {
      return std::nullopt;
    }
    std::memcpy(buffer.data() + m, overlap.data(), overlap.size());
    p = q;
    if (auto hit = SearchBlock(buffer, m + overlap.size(), key)) {
      return p + static_cast<std::int64_t>(*hit);
    }
  }
  return std::nullopt;
}

}  // namespace installer
