#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace installer {

// KWMAIN.CFG: the main record followed by the screen record, no header.
inline constexpr std::size_t kConfigFileSize = 877;

// The length of the main record in a configuration file of the given size
// (803, 829 or 831), or nothing when the size is not a known version.
std::optional<std::size_t> MainRecordLengthForFileSize(std::int64_t size);

// The bytes of a KWMAIN.CFG holding the two records.
std::string ConfigFileContents(std::span<const std::uint8_t> main_record,
                               std::span<const std::uint8_t> screen_record);

}  // namespace installer
