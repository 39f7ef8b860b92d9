#pragma once

#include <string>
#include <string_view>

#include "platform/helpfile/help_file.h"
#include "platform/pc/pc.h"

namespace installer {

inline constexpr std::string_view kHelpFileName = "KWQINST.HLP";

// Where kwqinst looks for its help file after the current directory (empty
// entries are skipped).
struct HelpSearchPlaces {
  std::string own_directory;   // the directory of the running kwqinst
  std::string data_directory;  // the installed data directory (full path)
};

// This process's places: its executable's directory and the data directory
// the build was configured to install into.
HelpSearchPlaces ProcessHelpPlaces();

// The data directory as seen from the installed kwqinst's directory
// ("../share/quillpost"), so that a tree installed under another prefix than
// the configured one (cmake --install --prefix) still finds its help.
std::string_view DataDirectoryFromBin();

// The host path of the first KWQINST.HLP in the current directory, beside the
// executable, in the data directory of the executable's install tree, or in
// the configured data directory (names matched as DOS matches them); the
// plain name when none has it, so that opening it reports "not found".
std::string FindInstallerHelp(const HelpSearchPlaces& places);

// The start-up line for a failed HelpFile::Open status.
std::string HelpStartupMessage(int status);

// Finds and opens the help file. On failure writes the message as a plain
// console line and ends the program with exit code 1.
void OpenInstallerHelp(pc::Pc& pc, toolkit::HelpFile& file, const HelpSearchPlaces& places);
void OpenInstallerHelp(pc::Pc& pc, toolkit::HelpFile& file);

}  // namespace installer
