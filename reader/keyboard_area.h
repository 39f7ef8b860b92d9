#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reader/command_table.h"

namespace keyboard {

inline constexpr std::string_view kKeyboardAreaId = "KEYBOARD INSTALLATION AREA";
// The most bytes the area's length word may claim for the command list.
inline constexpr std::uint16_t kMaxListLength = 2048;
// What the search delivers after the id: the length word and 2048 list bytes.
inline constexpr std::size_t kAreaReadLength = 2050;
// Zero bytes that must still fit behind the written list.
inline constexpr std::size_t kListEndReserve = 4;

// The keyboard installation area as read from the executable.
struct KeyboardArea {
  std::int64_t list_position = 0;  // file offset of the first list byte
  std::uint16_t len = 0;           // bytes that belong to the list
  ListBuffer list{};
};

// What is wrong with the bytes that follow the id, if anything. For a length
// above 2048 `note` is the line that tells the length.
struct AreaCheck {
  std::string message;  // empty when the area is usable
  std::string note;
};

// Interprets the 2050 bytes found right after the id (its end at
// `after_id`) into the area, and checks that the command table can hold it.
AreaCheck ParseKeyboardArea(std::int64_t after_id, std::span<const std::uint8_t> bytes,
                            KeyboardArea& area);

// Why the table's list cannot be written into an area of `len` bytes ("" when
// it can): the list and four zero bytes behind it must fit, or the reader
// would find a cut entry.
std::string ListFitProblem(const CommandTable& table, std::uint16_t len);

}  // namespace keyboard
