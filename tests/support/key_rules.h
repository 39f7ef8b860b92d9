#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The plainest readings of the two search rules, one key at a time, for
// comparing the one-pass search with.

// Blocks of 4096 bytes from the end, each overlapping the one after it by the
// key's length; the first block holding the key decides, and the first place
// in it.
inline std::optional<std::int64_t> NearestEndBlockRule(const std::string& file,
                                                       const std::string& key) {
  const auto size = static_cast<std::int64_t>(file.size());
  const auto k = static_cast<std::int64_t>(key.size());
  if (k == 0 || k >= 4096) return std::nullopt;
  std::int64_t p = size > 4096 ? size - 4096 : 0;
  std::int64_t end = size;
  for (;;) {
    std::size_t at =
        file.substr(static_cast<std::size_t>(p), static_cast<std::size_t>(end - p)).find(key);
    if (at != std::string::npos) return p + static_cast<std::int64_t>(at);
    if (p == 0) return std::nullopt;
    std::int64_t q = p > 4096 - k ? p - (4096 - k) : 0;
    end = p + k;
    p = q;
  }
}

// The first occurrence from the start of the file.
inline std::optional<std::int64_t> FirstInFileRule(const std::string& file,
                                                   const std::string& key) {
  if (key.empty()) return std::nullopt;
  std::size_t at = file.find(key);
  if (at == std::string::npos) return std::nullopt;
  return static_cast<std::int64_t>(at);
}
