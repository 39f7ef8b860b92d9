#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "reader/command_vocabulary.h"
#include "reader/key_sequence.h"

namespace keyboard {

// Screen columns of the two cells of a command row.
inline constexpr std::uint8_t kPrimaryFirstColumn = 31;
inline constexpr std::uint8_t kPrimaryLastColumn = 52;
inline constexpr std::uint8_t kSecondaryFirstColumn = 57;
inline constexpr std::uint8_t kSecondaryLastColumn = 79;

// One key sequence of a command, where it is shown and how it is marked.
struct KeyCell {
  bool changed = false;   // the last edit altered the sequence
  bool conflict = false;  // the conflict check found a collision
  KeySequence sequence;
  std::uint8_t first_column = 0;
  std::uint8_t last_column = 0;
  bool operator==(const KeyCell&) const = default;
};

struct CommandEntry {
  std::string name;  // cut to 26 characters; empty for a code without a name
  KeyCell primary;
  KeyCell secondary;
  bool operator==(const CommandEntry&) const = default;
};

// One entry per command code 0 to 254. The restore copy is a second table of
// the same type, taken whole right after loading.
using CommandTable = std::array<CommandEntry, kCommandCount>;

// The command list as it is held in memory: the 2048 bytes that may belong to
// the list, followed by one zero byte that ends any list running that far.
inline constexpr std::size_t kListBytes = 2048;
using ListBuffer = std::array<std::uint8_t, kListBytes + 1>;

// Codes 253 and 254 stay in the table but are never written back.
inline constexpr std::uint8_t kLastWrittenCode = 252;

// Names from the vocabulary, empty cells, clear marks, the cells' columns.
void InitialiseTable(CommandTable& table);

// Why the list cannot be held by the command table ("" when it can): an entry
// of more than six key bytes, one with code 255, or one running past the 2048
// bytes. `list_position` is the file offset of the list, for the message.
std::string ListDamage(const ListBuffer& list, std::int64_t list_position);

// An entry the table had no room for: a command's third or later definition.
struct DroppedEntry {
  std::uint8_t code;
  KeySequence keys;
  bool operator==(const DroppedEntry&) const = default;
};

// Fills the cells of an initialised table from the list: the first entry of a
// command becomes its primary, the second its secondary; further ones are
// dropped and returned in list order. The list must be undamaged; a damaged
// entry ends the walk.
std::vector<DroppedEntry> LoadTable(CommandTable& table, const ListBuffer& list);

// Bytes the list of the table takes: for every non-empty cell of codes 0 to
// 252 a length byte, the key bytes and the code.
std::size_t SerializedLength(const CommandTable& table);

// The list of the table, ordered by command code with the primary before the
// secondary, zeros after the last entry. A list longer than the buffer is not
// complete; check SerializedLength before writing it.
ListBuffer SerializeTable(const CommandTable& table);

}  // namespace keyboard
