#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/file.h"

namespace installer {

// The identifying texts of the two installation areas that kwqinst edits. The
// main one is spelled exactly so, "_82_" included.
inline constexpr std::string_view kMainAreaId = "MAIN INST_82_TION AREA";
inline constexpr std::string_view kScreenAreaId = "SCREEN INSTALLATION AREA";

// The search key of an area: its identifying text with a leading length byte.
std::string SearchKey(std::string_view id);

// Size of the blocks the backward search reads.
inline constexpr std::size_t kSearchBlock = 4096;

// Searches the file from its end towards its start, in blocks of 4096 bytes
// that overlap by the key's length, for an exact copy of `key`. The occurrence
// in the block nearest the end of the file wins (the first one within that
// block). Returns the file offset of the match; a failing seek or read counts
// as not found.
std::optional<std::int64_t> FindAreaBackward(dos::File& file, std::string_view key);

}  // namespace installer
