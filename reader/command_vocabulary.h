#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace keyboard {

// The reader's commands: one code each, 0 to 254.
inline constexpr std::size_t kCommandCount = 255;
// Names are held and shown cut to 26 characters.
inline constexpr std::size_t kCommandNameLength = 26;

// The command's full name from the vocabulary, or "" for a code without one
// (those rows exist and travel like the others but are never shown).
std::string CommandName(std::uint8_t code);

// True for the 219 codes that have a name.
bool HasCommandName(std::uint8_t code);

}  // namespace keyboard
