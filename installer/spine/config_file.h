#pragma once

#include <cstddef>
#include <optional>

#include "installer/core/installer_state.h"
#include "platform/pc/pc.h"

namespace installer {

// KWMAIN.CFG: the main record followed by the screen record, no header.
inline constexpr std::size_t kConfigFileSize = 877;

// The length of the main record in a configuration file of the given size
// (803, 829 or 831), or nothing when the size is not a known version.
std::optional<std::size_t> MainRecordLengthForFileSize(std::int64_t size);

// "Load": asks, then reads KWMAIN.CFG into the working copies and sets the
// changes-pending flag. A short or failing read ends the program (exit code 1).
void LoadConfigFile(pc::Pc& pc, InstallerState& state);

// "Store": asks, then writes both working copies as a new 877-byte KWMAIN.CFG.
// The old file is replaced only once the new one is complete.
void StoreConfigFile(pc::Pc& pc, InstallerState& state);

}  // namespace installer
