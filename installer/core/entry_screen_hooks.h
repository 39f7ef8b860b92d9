#pragma once

#include <functional>

#include "platform/pc/pc.h"
#include "platform/toolkit/entry_screen.h"

namespace installer {

// What every entry screen of the installer reports through: its messages go to
// ToolkitErrorNotice on the status line, and F1 to the installer's help (an
// empty show_help leaves F1 without effect).
void InstallEntryScreenHooks(toolkit::EntryScreen& screen, pc::Pc& pc,
                             const std::function<void(int topic)>& show_help);

}  // namespace installer
