#pragma once

#include <string>
#include <string_view>

#include "platform/pc/pc.h"

namespace installer {

// The prompt colour: black on cyan on a colour display, black on light grey on
// a monochrome one.
std::uint8_t StatusColour(const pc::Screen& screen);

// The text padded with blanks on both sides to exactly the screen width (left
// margin (width - length) / 2); a text as long as the width or longer unchanged.
std::string CentreInWidth(std::string_view text, int width);

// Writes the text centred on the row in the status colour; the cursor stays.
void ShowStatusLine(pc::Pc& pc, std::string_view text, int row);

// Shows message + ". Press any key..." on the bottom row, beeps, waits for one
// key, then puts the bottom row and the cursor back as they were.
void StatusNotice(pc::Pc& pc, std::string_view message);

// Asks question + " [" + default + "]" on the bottom row until Y, N, Esc or
// Enter; the question stays on the row afterwards.
bool StatusConfirm(pc::Pc& pc, std::string_view question, char default_letter);

// "Insufficient memory" through StatusNotice.
void OutOfMemoryNotice(pc::Pc& pc);

// The error hook of menus and entry screens: the text, or "Internal error "
// and the code when the text is empty, through StatusNotice.
void ToolkitErrorNotice(pc::Pc& pc, int code, std::string_view text);

// Fills the rectangle with blanks in the fill attribute and frames it with the
// title on its top edge.
void DrawPanel(pc::Screen& screen, int left, int top, int right, int bottom,
               std::uint8_t frame_attr, std::uint8_t fill_attr, std::string_view title);

}  // namespace installer
