#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace dos {

// A 16-bit word as DOS files store it: the low byte first.
constexpr std::uint16_t LoadU16(std::uint8_t low, std::uint8_t high) {
  return static_cast<std::uint16_t>(low | (high << 8));
}
inline std::uint16_t LoadU16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return LoadU16(bytes[at], bytes[at + 1]);
}
inline std::uint16_t LoadU16(std::string_view bytes, std::size_t at) {
  return LoadU16(static_cast<std::uint8_t>(bytes[at]), static_cast<std::uint8_t>(bytes[at + 1]));
}

}  // namespace dos
