#pragma once

#include <string>
#include <vector>

#include "platform/pc/screen.h"

namespace screenshots {

// One screen of kwqinst as the user sees it while it waits for a key.
struct Shot {
  std::string name;  // the picture's file name without ".svg"
  pc::Screen screen;
};

// Runs kwqinst on the scripted backend through a fixed tour of its screens -
// the main menu, the help window, the option screen, the colour editor and
// the keyboard editor - on a sample reader installation written into the
// empty folder `work_dir`, with the help file KWQINST.HLP from `help_dir`
// and a fixed clock. Returns the shots in that order, or sets `problem` when
// the program did not follow the script.
std::vector<Shot> TakeTour(const std::string& work_dir, const std::string& help_dir,
                           std::string& problem);

}  // namespace screenshots
