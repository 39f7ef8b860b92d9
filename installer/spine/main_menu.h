#pragma once

#include <functional>

#include "installer/core/installer_state.h"
#include "platform/pc/pc.h"

namespace installer {

// The actions behind the menu items that other pieces provide; an empty one
// makes its item do nothing.
struct MenuActions {
  std::function<void(int topic)> show_help;
  std::function<void()> colours;
  std::function<void()> editor;
  std::function<void()> keyboard;
  std::function<void()> options;
};

// The main-menu passes of kwqinst, from the first pass to Quit (or a menu
// error). Returns when the program should leave; the caller then runs Exit.
void RunMainMenu(pc::Pc& pc, InstallerState& state, const MenuActions& actions);

// The title row of every pass.
inline constexpr std::string_view kTitle = "Quillpost Installation Program 1.04";
inline constexpr std::string_view kHelpLine = "Press <F1> at any time for help";

}  // namespace installer
