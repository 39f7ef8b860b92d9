#pragma once

#include <optional>
#include <string>

#include "platform/helpfile/help_file.h"
#include "platform/pc/pc.h"
#include "platform/toolkit/window.h"

namespace toolkit {

inline constexpr std::string_view kHelpIndexTitle = " Help Topic Index ";

// The note on the index frame: the arrows of code page 437 for the directions
// in which the list runs on, or nothing when it fits.
std::string IndexMoreHeader(bool more_above, bool more_below);

// The topic index window over the help window: the listed topic titles, the
// current topic highlighted when it is listed. Arrows, PgUp/PgDn and
// Home/End move, Enter chooses, Esc goes back. Returns the chosen topic; the
// screen under the window is put back either way.
std::optional<int> RunHelpIndex(pc::Pc& pc, const HelpFile& file, const Palette& palette,
                                int current_topic);

}  // namespace toolkit
