#pragma once

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

// A new, empty directory of a name no other test picks (tests of several
// binaries run at once), in the system's temporary folder.
inline std::filesystem::path MakeUniqueDirectory(std::string_view prefix) {
  std::random_device random;
  const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (;;) {
    std::filesystem::path candidate =
        base / (std::string(prefix) + std::to_string(random() ^ static_cast<unsigned>(tick)));
    if (std::filesystem::create_directory(candidate)) return candidate;
  }
}
