#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/toolkit/entry_screen.h"

namespace installer {

// Entry screen fields bound to a byte record: each shows the value stored at
// `offset` and stores every edit there at once. The record must outlive the
// screen. Each returns the field's number, or -1 when it does not fit.

// A string[capacity], typed in capitals, `width` characters on screen.
int AddRecordText(toolkit::EntryScreen& screen, std::span<std::uint8_t> record, int row, int col,
                  int width, int capacity, std::size_t offset, int help_topic);
// A boolean byte, answered Y or N.
int AddRecordYesNo(toolkit::EntryScreen& screen, std::span<std::uint8_t> record, int row, int col,
                   std::size_t offset, int help_topic);
// A 16-bit word (bits 16) or a signed 32-bit number (bits 32) from min to max.
int AddRecordNumber(toolkit::EntryScreen& screen, std::span<std::uint8_t> record, int row, int col,
                    int digits, std::int64_t min, std::int64_t max, std::size_t offset, int bits,
                    int help_topic);

}  // namespace installer
