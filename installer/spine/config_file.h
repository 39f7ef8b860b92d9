#pragma once

#include <cstddef>
#include <optional>

#include "installer/core/installer_state.h"
#include "platform/pc/pc.h"
#include "reader/main_config.h"

namespace installer {

// "Load": asks, then reads KWMAIN.CFG into the working copies and sets the
// changes-pending flag. A short or failing read ends the program (exit code 1).
void LoadConfigFile(pc::Pc& pc, InstallerState& state);

// "Store": asks, then writes both working copies as a new 877-byte KWMAIN.CFG.
// The old file is replaced only once the new one is complete.
void StoreConfigFile(pc::Pc& pc, InstallerState& state);

}  // namespace installer
