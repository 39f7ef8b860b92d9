#pragma once

#include <cstdint>
#include <span>

#include "platform/pc/pc.h"

namespace installer {

// The shown attribute table of the working copy (23 bytes), edited in place.
using EditableTable = std::span<std::uint8_t>;

// The Colors list (columns 2 to 26, rows 7 to 24): one line per role, Up and
// Down move (wrapping 1 <-> 16), Enter opens the Choices grid, Esc leaves.
// True when some role ended with a value other than the one it had when its
// grid was opened.
bool RunColoursList(pc::Pc& pc, EditableTable table);

// The Choices grid (columns 31 to 48, rows 5 to 22) for role 1..16: every
// attribute as a cell, foreground across, background down, wrapping at the
// edges. Each move stores the cell's attribute into the role at once; Esc puts
// back the value the role had on entry.
void RunChoicesGrid(pc::Pc& pc, EditableTable table, int role, std::uint8_t marker_attr);

// The role's line in the Colors list: the marker (0x10 when marked) in the
// marker attribute, then the label in the role's own colour.
void DrawRoleLine(pc::Screen& screen, std::span<const std::uint8_t> table, int role, bool marked,
                  std::uint8_t marker_attr);

}  // namespace installer
