#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reader/command_table.h"
#include "reader/key_sequence.h"

namespace keyboard {

// Every field the update writes into the help file is 20 bytes.
inline constexpr std::size_t kHelpFieldLength = 20;
using HelpField = std::array<std::uint8_t, kHelpFieldLength>;

// The help file beside the executable: its directory and base name with the
// extension ".HLP" ("KW.EXE" gives "KW.HLP", "/opt/kw/KW.EXE" "/opt/kw/KW.HLP").
std::string HelpFileName(std::string_view executable);

// A key as the help text quotes it: 0x02, the key text ("(None)" for no key),
// 0x03, then 0xFF (shown as blanks) up to 20 bytes. A longer text keeps only
// what fits in the 20 bytes.
HelpField KeyField(const KeySequence& sequence);

// A line of the function-key page: the command's name cut to 20 and padded
// with blanks; "(None)" when no command has the key.
HelpField FunctionKeyField(std::string_view name);

// The name on the function-key page for the key with this scan code: the
// first command in code order with exactly that two-byte sequence as its
// primary or secondary key; "(None)" when there is none.
std::string FunctionKeyOwner(const CommandTable& table, std::uint8_t scan);

// What stands in the way of the update of the help file beside the
// executable: that it is missing, cannot be opened for writing or ends before
// the last field; empty when it can be updated.
std::string HelpFileProblem(std::string_view executable);

// One 20-byte field of the help file and where it goes.
struct HelpFieldWrite {
  std::uint32_t offset;
  HelpField field;
};

// What the update writes for the table, in order: the places of every cell
// whose changed mark is set, then the whole function-key page.
std::vector<HelpFieldWrite> HelpFieldWrites(const CommandTable& table);

}  // namespace keyboard
