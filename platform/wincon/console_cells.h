#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/pc/screen.h"

namespace wincon {

// The console attribute of a PC attribute byte. The console's 16-colour
// attributes are the PC's own, bit 7 being the bright background; while the
// display blinks, bit 7 blinks instead: the background stays dark and, in the
// blink's off phase, the character takes the background's colour. The
// monochrome display shows the adapter's looks (hidden, reverse, bright,
// underlined) in grey and white on black.
WORD ConsoleAttribute(std::uint8_t attr, bool blink_enabled, bool blink_off_phase, bool monochrome);

// True when some cell of the screen blinks (only then is a blink timer needed).
bool AnyBlinking(const pc::Screen& screen);

// The cells of the screen for WriteConsoleOutputW: CP437 glyphs as Unicode.
void ToCells(const pc::Screen& screen, bool monochrome, bool blink_off_phase,
             std::vector<CHAR_INFO>& cells);

}  // namespace wincon
