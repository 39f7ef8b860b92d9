#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/little_endian.h"

// Tag file bytes written out by hand, so that the tests do not check the
// code's own record builders against themselves.
namespace tag_bytes {

inline std::string Header(std::int16_t pointer) {
  std::string h(64, '\0');
  h.replace(0, 5, "KWTAG");
  h[5] = 1;
  auto bits = static_cast<std::uint16_t>(pointer);
  h[7] = static_cast<char>(bits & 0xFF);
  h[8] = static_cast<char>(bits >> 8);
  return h;
}

inline std::string Line(const std::string& text) {
  std::string r(64, '\0');
  r[0] = static_cast<char>(text.size());
  r.replace(1, text.size(), text);
  return r;
}

inline std::string File(std::int16_t pointer, const std::vector<std::string>& lines) {
  std::string bytes = Header(pointer);
  for (const std::string& line : lines) bytes += Line(line);
  return bytes;
}

// The stored tag pointer of a tag file's bytes.
inline std::int16_t Pointer(const std::string& bytes) {
  return static_cast<std::int16_t>(dos::LoadU16(std::string_view(bytes).substr(7, 2), 0));
}

}  // namespace tag_bytes
