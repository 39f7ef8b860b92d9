#pragma once

#include "platform/pc/screen.h"
#include "platform/toolkit/window.h"

namespace installer {

// The colours of the installer's own windows, menus and entry screens: white
// and yellow on blue on a colour display, bright and normal on a monochrome one.
toolkit::Palette InstallerPalette(const pc::Screen& screen);

}  // namespace installer
