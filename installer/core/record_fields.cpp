/*
 * Turns places in a byte record into entry screen fields by giving the toolkit a getter and a
 * setter for each. The closures copy the span but not its bytes, so the fields work directly on
 * the caller's record and no separate step copies edits back.
 */
#include "installer/core/record_fields.h"

#include <string>
#include <string_view>

#include "reader/record_bytes.h"

namespace installer {

int AddRecordText(toolkit::EntryScreen& screen, std::span<std::uint8_t> record, int row, int col,
                  int width, int capacity, std::size_t offset, int help_topic) {
  const auto size = static_cast<std::size_t>(capacity);
  // The picture is built from the capacity, not the width, so the stored string may be longer than
  // the part on screen.
  return screen.AddTextField(
      row, col, width, toolkit::UpperCasePicture(capacity),
      [record, offset, size] { return GetString(record, offset, size); },
      [record, offset, size](std::string_view text) { SetString(record, offset, size, text); },
      help_topic);
}

int AddRecordYesNo(toolkit::EntryScreen& screen, std::span<std::uint8_t> record, int row, int col,
                   std::size_t offset, int help_topic) {
  return screen.AddYesNoField(
      row, col, [record, offset] { return GetBool(record, offset); },
      [record, offset](bool yes) { SetBool(record, offset, yes); }, help_topic);
}

int AddRecordNumber(toolkit::EntryScreen& screen, std::span<std::uint8_t> record, int row, int col,
                    int digits, std::int64_t min, std::int64_t max, std::size_t offset, int bits,
                    int help_topic) {
  if (bits == 32) {
    return screen.AddNumberField(
        row, col, digits, min, max,
        [record, offset] { return std::int64_t{GetI32(record, offset)}; },
        [record, offset](std::int64_t v) { SetI32(record, offset, static_cast<std::int32_t>(v)); },
        help_topic);
  }
  // Any bits value other than 32 lands here. The setter keeps the low 16 bits, so max must not
  // exceed 65535: 65536 would be stored as 0.
  return screen.AddNumberField(
      row, col, digits, min, max, [record, offset] { return std::int64_t{GetU16(record, offset)}; },
      [record, offset](std::int64_t v) { SetU16(record, offset, static_cast<std::uint16_t>(v)); },
      help_topic);
}

}  // namespace installer
