#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace installer {

// The 46 bytes of the screen installation area: a monochrome attribute table
// of 23 bytes followed by a colour table of 23.
inline constexpr std::size_t kColourSetSize = 46;
inline constexpr std::size_t kColourTableSize = 23;
inline constexpr std::size_t kColourRoleCount = 16;
using ColourSet = std::array<std::uint8_t, kColourSetSize>;

// Offset of a table in the set: 0 for the monochrome table, 23 for the colour table.
constexpr std::size_t TableOffset(bool colour) { return colour ? kColourTableSize : 0; }

struct ColourRole {
  std::string_view field;  // the role's name
  std::string_view label;  // label in the Colors list (with its leading blank)
  std::uint8_t mono;       // built-in monochrome attribute
  std::uint8_t colour;     // built-in colour attribute
};

// Positions 1 to 16 of each table.
inline constexpr std::array<ColourRole, kColourRoleCount> kColourRoles = {{
    {"NormalText", " Normal Text", 0x0F, 0x7E},
    {"MarkedBlock", " Marked Block", 0x70, 0x1E},
    {"WindowStatus", " Window Status", 0x48, 0x38},
    {"PromptLine", " Prompt Line", 0x01, 0x0F},
    {"BlockCursor", " Block Cursor", 0x4A, 0x4A},
    {"MenuText", " Menu Text", 0x71, 0x1F},
    {"MenuFrame", " Menu Frame", 0x60, 0x1A},
    {"MenuSelect", " Menu Select", 0x78, 0x7F},
    {"MenuHilite", " Menu Hilite", 0x09, 0x1B},
    {"MessageHeaderText", " Message header text", 0x3F, 0x3F},
    {"MessageHeaderData", " Message header data", 0x09, 0x3E},
    {"MessageHeaderFrame", " Message header frame", 0x39, 0x39},
    {"InputWindowText", " Input window text", 0x3F, 0x3F},
    {"InputWindowData", " Input window data", 0x78, 0x3E},
    {"InputWindowSpecial", " Input window special", 0x09, 0x5F},
    {"InputWindowFrame", " Input window frame", 0x39, 0x39},
}};

// Positions 17 to 23, which the reader uses and this program only carries.
inline constexpr std::array<std::uint8_t, 7> kFurtherMono = {0x1F, 0x14, 0x2F, 0x15,
                                                             0x16, 0x1D, 0x1A};
inline constexpr std::array<std::uint8_t, 7> kFurtherColour = {0x1F, 0x14, 0x7F, 0x15,
                                                               0x16, 0x1D, 0x1A};

// The program's own colour set, held until the area is read from KW.EXE.
constexpr ColourSet DefaultColourSet() {
  ColourSet set{};
  for (std::size_t i = 0; i < kColourRoleCount; ++i) {
    set[i] = kColourRoles[i].mono;
    set[kColourTableSize + i] = kColourRoles[i].colour;
  }
  for (std::size_t i = 0; i < 7; ++i) {
    set[kColourRoleCount + i] = kFurtherMono[i];
    set[kColourTableSize + kColourRoleCount + i] = kFurtherColour[i];
  }
  return set;
}

}  // namespace installer
