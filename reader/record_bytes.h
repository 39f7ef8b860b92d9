#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace installer {

// Little-endian field access on fixed byte records. Offsets are the record's
// own; a string[n] is a length byte and n character positions, and the
// positions behind the text are carried as found.
std::uint16_t GetU16(std::span<const std::uint8_t> rec, std::size_t offset);
void SetU16(std::span<std::uint8_t> rec, std::size_t offset, std::uint16_t value);
std::int32_t GetI32(std::span<const std::uint8_t> rec, std::size_t offset);
void SetI32(std::span<std::uint8_t> rec, std::size_t offset, std::int32_t value);
bool GetBool(std::span<const std::uint8_t> rec, std::size_t offset);
void SetBool(std::span<std::uint8_t> rec, std::size_t offset, bool value);

// The text of a string[capacity] (a length byte above the capacity counts as the capacity).
std::string GetString(std::span<const std::uint8_t> rec, std::size_t offset, std::size_t capacity);
// Stores the text, cut to the capacity; positions behind the new text are left as they were.
void SetString(std::span<std::uint8_t> rec, std::size_t offset, std::size_t capacity,
               std::string_view text);

}  // namespace installer
