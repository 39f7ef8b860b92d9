#include "reader/keyboard_area.h"

#include <algorithm>

#include "platform/dos/little_endian.h"

namespace keyboard {

namespace {
constexpr std::string_view kTooLarge = "Command list is too large. TESTKW.EXE may be corrupted.";
}  // namespace

AreaCheck ParseKeyboardArea(std::int64_t after_id, std::span<const std::uint8_t> bytes,
                            KeyboardArea& area) {
  area.len = dos::LoadU16(bytes, 0);
  if (area.len > kMaxListLength) {
    return {std::string(kTooLarge),
            "TR^.Len = " + std::to_string(area.len) + " max is " + std::to_string(kMaxListLength)};
  }
  area.list_position = after_id + 2;
  area.list.fill(0);
  std::copy_n(bytes.begin() + 2, kListBytes, area.list.begin());
  return {ListDamage(area.list, area.list_position), {}};
}

std::string ListFitProblem(const CommandTable& table, std::uint16_t len) {
  const std::size_t needed = SerializedLength(table) + kListEndReserve;
  if (needed <= len) return {};
  return "Too many keys: the list needs " + std::to_string(needed) + " of the area's " +
         std::to_string(len) + " bytes; nothing written";
}

}  // namespace keyboard
