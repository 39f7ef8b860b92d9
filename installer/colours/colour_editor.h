#pragma once

#include "installer/core/installer_state.h"
#include "platform/pc/pc.h"
#include "reader/colour_library.h"

namespace installer {

// The colour editor of the "Colors" item: a sample of the reader's screen in
// the colours of the working copy, the Colors list and Choices grid to change
// them, '+' and '-' to step through the library's sets, Ctrl I to add the
// colours shown to the library, Ctrl B to switch between blinking and bright
// backgrounds. Only the table of the kind of display in use is shown and
// edited. Enter saves the working copy into the screen record (after asking,
// and setting the changes-pending flag); Esc drops it.
void RunColourEditor(pc::Pc& pc, InstallerState& state, ColourLibraryPlace& library);

}  // namespace installer
