#pragma once

#include "installer/core/installer_state.h"
#include "platform/pc/pc.h"

namespace installer {

// Start-up: locates and opens KW.EXE, finds its main and screen installation
// areas and reads them into the working copies. Progress and failures are
// plain console lines; a failure ends the program with exit code 1.
void OpenReaderAndReadAreas(pc::Console& console, InstallerState& state);

// Quit with changes pending: offers to write both working copies back into
// KW.EXE at the positions found at start-up, then closes it. True when the
// program may end: the user declined, or the records are written. False when
// nothing could be written (KW.EXE replaced on disk, a failed write, whose
// bytes are put back): the changes stay pending and the file open, so the
// user can store them in KWMAIN.CFG or try again.
bool StoreToReader(pc::Pc& pc, InstallerState& state);

}  // namespace installer
