/*
 * Converts between the length-prefixed command list and a table indexed by command code.
 * InitialiseTable has to run before LoadTable, which fills only cells that are still empty.
 * ListDamage walks the list in the same steps as LoadTable and describes the first entry at which
 * that walk would stop. SerializeTable rebuilds the list from the cells in code order.
 */
#include "reader/command_table.h"

#include "reader/line_text.h"

namespace keyboard {

namespace {

constexpr std::size_t kMaxKeyBytes = KeySequence::kCapacity;
constexpr std::uint8_t kNoCommand = 255;

std::string DamageText(std::int64_t offset, std::string_view what) {
  return "Keyboard installation area damaged: entry at byte " + std::to_string(offset) + " " +
         std::string(what);
}

void AppendEntry(ListBuffer& list, std::size_t& fill, const KeySequence& keys, std::uint8_t code) {
  if (keys.empty()) return;
  // The two extra bytes are the length and the code. An entry that does not fit moves `fill` to
  // the end, so later, shorter ones fail this test too and the list is cut between entries.
  if (fill + keys.size() + 2 > list.size()) {
    fill = list.size();
    return;
  }
  list[fill++] = static_cast<std::uint8_t>(keys.size());
  for (std::uint8_t b : keys.bytes()) list[fill++] = b;
  list[fill++] = code;
}

}  // namespace

void InitialiseTable(CommandTable& table) {
  for (std::size_t code = 0; code < kCommandCount; ++code) {
    CommandEntry& entry = table[code];
    // The copy is made while the string from CommandName still lives.
    entry.name =
        std::string(CutText(CommandName(static_cast<std::uint8_t>(code)), kCommandNameLength));
    // LoadTable takes an empty sequence as a free cell.
    entry.primary = KeyCell{false, false, {}, kPrimaryFirstColumn, kPrimaryLastColumn};
    entry.secondary = KeyCell{false, false, {}, kSecondaryFirstColumn, kSecondaryLastColumn};
  }
}

std::string ListDamage(const ListBuffer& list, std::int64_t list_position) {
  for (std::size_t offset = 0; offset < kListBytes && list[offset] != 0;) {
    const std::size_t n = list[offset];
    const std::int64_t where = list_position + static_cast<std::int64_t>(offset);
    if (n > kMaxKeyBytes) {
      return DamageText(where, "has " + std::to_string(n) + " key bytes, max 6");
    }
    // With n = 2 at offset 10, the keys are at 11 and 12, the code at 13 and the next entry at 14.
    const std::size_t code_at = offset + n + 1;
    if (code_at >= kListBytes) return DamageText(where, "runs past the area");
    if (list[code_at] == kNoCommand) return DamageText(where, "has command code 255");
    offset = code_at + 1;
  }
  return {};
}

std::vector<DroppedEntry> LoadTable(CommandTable& table, const ListBuffer& list) {
  std::vector<DroppedEntry> dropped;
  for (std::size_t offset = 0; offset < kListBytes && list[offset] != 0;) {
    const std::size_t n = list[offset];
    const std::size_t code_at = offset + n + 1;
    // The bounds test comes before the read of the code, and refusing code 255 keeps the index
    // below inside the table, whose last entry is 254.
    if (n > kMaxKeyBytes || code_at >= kListBytes || list[code_at] == kNoCommand) break;
    const std::uint8_t code = list[code_at];
    KeySequence keys(std::span<const std::uint8_t>(list.data() + offset + 1, n));
    CommandEntry& entry = table[code];
    if (entry.primary.sequence.empty()) {
      entry.primary.sequence = keys;
    } else if (entry.secondary.sequence.empty()) {
      entry.secondary.sequence = keys;
    } else {
      dropped.push_back({code, keys});
    }
    offset = code_at + 1;
  }
  return dropped;
}

std::size_t SerializedLength(const CommandTable& table) {
  std::size_t length = 0;
  for (std::size_t code = 0; code <= kLastWrittenCode; ++code) {
    for (const KeyCell* cell : {&table[code].primary, &table[code].secondary}) {
      if (!cell->sequence.empty()) length += cell->sequence.size() + 2;
    }
  }
  return length;
}

ListBuffer SerializeTable(const CommandTable& table) {
  ListBuffer list{};
  std::size_t fill = 0;
  for (std::size_t code = 0; code <= kLastWrittenCode; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    AppendEntry(list, fill, table[code].primary.sequence, c);
    AppendEntry(list, fill, table[code].secondary.sequence, c);
  }
  return list;
}

}  // namespace keyboard
