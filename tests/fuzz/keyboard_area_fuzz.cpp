// Any bytes after the keyboard area's id: the check either refuses them or the
// table holds them, and what the table holds comes back unchanged through a
// write and a second read.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "reader/command_table.h"
#include "reader/keyboard_area.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint8_t bytes[keyboard::kAreaReadLength] = {};
  std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
  keyboard::KeyboardArea area;
  keyboard::AreaCheck check = keyboard::ParseKeyboardArea(1000, bytes, area);
  if (!check.message.empty()) return 0;

  keyboard::CommandTable table;
  keyboard::InitialiseTable(table);
  keyboard::LoadTable(table, area.list);
  if (keyboard::SerializedLength(table) > keyboard::kListBytes) return 0;

  keyboard::ListBuffer list = keyboard::SerializeTable(table);
  if (!keyboard::ListDamage(list, 0).empty()) std::abort();
  keyboard::CommandTable again;
  keyboard::InitialiseTable(again);
  if (!keyboard::LoadTable(again, list).empty()) std::abort();  // nothing can be dropped now
  for (std::size_t code = 0; code <= keyboard::kLastWrittenCode; ++code) {
    if (!(again[code].primary.sequence == table[code].primary.sequence) ||
        !(again[code].secondary.sequence == table[code].secondary.sequence)) {
      std::abort();
    }
  }
  return 0;
}
