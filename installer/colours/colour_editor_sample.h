#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/pc/screen.h"

namespace installer {

// One attribute table of a colour set (23 bytes); position p is byte p - 1.
using AttributeTable = std::span<const std::uint8_t>;

// The mock-up of the reader's screen on rows 1 to 18, every part in the
// colour of the role it stands for.
void DrawSampleScreen(pc::Screen& screen, AttributeTable table);

// Rows 19 to 25: the shaded panel with the set name window, the key notes and
// the blink label.
void DrawBottomPanel(pc::Screen& screen, bool highlight_background);

// Row 24: "<Ctrl B> toggle blink " and "Off" or " On".
void DrawBlinkLabel(pc::Screen& screen, bool highlight_background);

// Row 25 of the panel, as after a question has stood there.
void DrawCommandRow(pc::Screen& screen);

// The set name line (row 21, column 26): the name written over all 28 columns.
void WriteSetName(pc::Screen& screen, std::string_view name);

inline constexpr std::string_view kCurrentSetName = "   Your current color set   ";

}  // namespace installer
