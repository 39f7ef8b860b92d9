#pragma once

#include <ctime>
#include <functional>

#include "installer/help/help_setup.h"
#include "installer/spine/main_menu.h"
#include "platform/dos/locate_file.h"
#include "platform/pc/backend.h"

namespace installer {

// What kwqinst takes from its surroundings; tests replace each piece.
struct KwqinstEnvironment {
  dos::SearchPlaces places = dos::ProcessSearchPlaces();
  dos::DriveSources drive_sources = dos::ProcessDriveSources();
  std::function<std::time_t()> now = [] { return std::time(nullptr); };
  // Where KWQINST.HLP is looked for after the current directory.
  HelpSearchPlaces help_places = ProcessHelpPlaces();
};

// The whole run of kwqinst on a backend, from start-up to Exit. Returns the
// exit code; every end with a code, fatal ones included, passes through here,
// which gives the terminal and the interrupt key back.
int RunKwqinst(pc::Backend& backend, const KwqinstEnvironment& env);

}  // namespace installer
