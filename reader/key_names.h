#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace keyboard {

// The name of a two-byte key by its scan code ("F1", "CtrlPgDn"); "?" for a
// scan code without a name of its own.
std::string_view ScanCodeName(std::uint8_t scan);

// "<", the name, ">": "<F1>", "<?>".
std::string KeyName(std::uint8_t scan);

}  // namespace keyboard
