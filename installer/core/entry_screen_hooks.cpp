/*
 * Gives an entry screen two callbacks that hold references, so the Pc and the help function must
 * outlive the screen's use.
 */
#include "installer/core/entry_screen_hooks.h"

#include "installer/core/status_line.h"

namespace installer {

void InstallEntryScreenHooks(toolkit::EntryScreen& screen, pc::Pc& pc,
                             const std::function<void(int topic)>& show_help) {
  screen.SetErrorHook(
      [&pc](int code, std::string_view text) { ToolkitErrorNotice(pc, code, text); });
  screen.SetHelpHook([&show_help](int topic) {
    // Calling an empty std::function would throw.
    if (show_help) show_help(topic);
  });
}

}  // namespace installer
