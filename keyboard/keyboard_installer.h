#pragma once

#include <string>

#include "keyboard/screen_layer.h"
#include "keyboard/target.h"
#include "reader/command_table.h"

namespace keyboard {

// How a keyboard installation ended: whether the area was written, and the
// table as it was then (the help update works from its changed marks).
struct InstallationResult {
  bool written = false;
  CommandTable table;
};

// The keyboard installation on the open target: the area loaded, the
// optional fast entry, the full-screen key editor and the choice between
// writing (after the conflict check) and quitting.
InstallationResult RunKeyboardInstallation(Target& target);

// The Keyboard item of the main menu: opens the reader executable through
// its own handle, runs the installation, brings the help file beside the
// executable up to date after a write, closes the executable and resets the
// screen. A failure ends the whole program.
void StartKeyboardInstaller(ScreenLayer& layer, const std::string& reader_path);

}  // namespace keyboard
