/*
 * Reads and writes numbers, booleans and counted strings inside a byte record, byte by byte, so
 * that neither the host's byte order nor alignment matters. Offsets are not checked: the whole
 * field has to lie within the span.
 */
#include "reader/record_bytes.h"

#include <algorithm>

#include "platform/dos/little_endian.h"

namespace installer {

std::uint16_t GetU16(std::span<const std::uint8_t> rec, std::size_t offset) {
  return dos::LoadU16(rec, offset);
}

void SetU16(std::span<std::uint8_t> rec, std::size_t offset, std::uint16_t value) {
  rec[offset] = static_cast<std::uint8_t>(value & 0xFF);
  rec[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::int32_t GetI32(std::span<const std::uint8_t> rec, std::size_t offset) {
  // Widened to unsigned before shifting, so a top byte of 0x80 or more never shifts into the sign
  // of an int.
  std::uint32_t v = static_cast<std::uint32_t>(rec[offset]) |
                    (static_cast<std::uint32_t>(rec[offset + 1]) << 8) |
                    (static_cast<std::uint32_t>(rec[offset + 2]) << 16) |
                    (static_cast<std::uint32_t>(rec[offset + 3]) << 24);
  return static_cast<std::int32_t>(v);
}

void SetI32(std::span<std::uint8_t> rec, std::size_t offset, std::int32_t value) {
  auto v = static_cast<std::uint32_t>(value);
  // Low byte first: 600 is 0x258 and is stored as 58 02 00 00.
  for (std::size_t i = 0; i < 4; ++i) rec[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

bool GetBool(std::span<const std::uint8_t> rec, std::size_t offset) { return rec[offset] != 0; }

void SetBool(std::span<std::uint8_t> rec, std::size_t offset, bool value) {
  // Any non-zero byte reads as true, but true is written back as 1.
  rec[offset] = value ? 1 : 0;
}

std::string GetString(std::span<const std::uint8_t> rec, std::size_t offset, std::size_t capacity) {
  std::size_t len = std::min<std::size_t>(rec[offset], capacity);
  return {reinterpret_cast<const char*>(rec.data() + offset + 1), len};
}

void SetString(std::span<std::uint8_t> rec, std::size_t offset, std::size_t capacity,
               std::string_view text) {
  std::size_t len = std::min(text.size(), capacity);
  // One byte holds the length, so capacity may not exceed 255.
  rec[offset] = static_cast<std::uint8_t>(len);
  std::copy_n(reinterpret_cast<const std::uint8_t*>(text.data()), len,
              rec.begin() + static_cast<std::ptrdiff_t>(offset + 1));
}

}  // namespace installer
