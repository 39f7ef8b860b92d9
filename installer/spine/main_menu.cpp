#include "installer/spine/main_menu.h"

#include <string_view>
#include <vector>

#include "installer/core/status_line.h"
#include "installer/core/window_colours.h"
#include "installer/spine/config_file.h"
#include "installer/spine/reader_areas.h"
#include "platform/toolkit/vertical_menu.h"

namespace installer {

namespace {

enum ItemCode {
  kLoad = 1,
  kStore = 2,
  kColors = 3,
  kEditor = 4,
  kKeyboard = 5,
  kOptions = 6,
  kQuit = 8
};

struct ItemSpec {
  int code;
  std::string_view label;
  std::string_view status;
};

// The seven items, top to bottom; the help topic of each is 300 + its code.
constexpr ItemSpec kItems[] = {
    {kLoad, "Load", "Read configuration from KWMAIN.CFG"},
    {kStore, "Store", "Save configuration to KWMAIN.CFG"},
    {kColors, "Colors", "Choose your favorite colors"},
    {kEditor, "Editor", "Set up external editor"},
    {kKeyboard, "Keyboard", "Customize key assignments"},
    {kOptions, "Options", "Edit configuration options"},
    {kQuit, "Quit", "Save changes and quit"},
};

constexpr int kMenuLeft = 31;
constexpr int kMenuTop = 9;
constexpr int kMenuRight = 47;
constexpr std::string_view kNotConfigured = "Configure KW before using KWQINST";

std::string_view StatusTextOf(int code) {
  for (const ItemSpec& item : kItems) {
    if (item.code == code) return item.status;
  }
  return {};
}

void Run(const std::function<void()>& action) {
  if (action) action();
}

}  // namespace

void RunMainMenu(pc::Pc& pc, InstallerState& state, const MenuActions& actions) {
  std::vector<toolkit::MenuItem> items;
  for (const ItemSpec& spec : kItems) {
    items.push_back({spec.code, std::string(spec.label), 300 + spec.code, true});
  }
  toolkit::VerticalMenu menu(kMenuLeft, kMenuTop, kMenuRight, InstallerPalette(pc.screen),
                             std::move(items));
  const int bottom = pc.screen.rows();
  menu.SetHighlightHook(
      [&](const toolkit::MenuItem& item) { ShowStatusLine(pc, StatusTextOf(item.code), bottom); });
  menu.SetHelpHook([&](int topic) {
    if (actions.show_help) actions.show_help(topic);
  });
  menu.SetErrorHook([&](int code, std::string_view text) { ToolkitErrorNotice(pc, code, text); });

  for (;;) {
    std::string found_path = state.config_path;
    bool config_found = dos::LocateFile(state.config_path, found_path, state.places);
    if (config_found) state.config_path = found_path;
    menu.SetEnabled(kLoad, config_found);
    menu.SetEnabled(kStore, WorkPathSet(state.main_record));
    menu.SetEnabled(kOptions, WorkPathSet(state.main_record));
    ShowStatusLine(pc, kTitle, 1);
    ShowStatusLine(pc, kHelpLine, 2);

    toolkit::MenuResult result = menu.Run(pc);
    if (result.command == toolkit::MenuResult::Command::kError) {
      // The error has been shown; the program leaves without the offer to store.
      menu.Erase(pc.screen);
      return;
    }
    if (result.command == toolkit::MenuResult::Command::kEscape) continue;

    switch (result.code) {
      case kLoad: LoadConfigFile(pc, state); break;
      case kStore: StoreConfigFile(pc, state); break;
      case kColors: Run(actions.colours); break;
      case kEditor:
        if (!WorkPathSet(state.main_record)) {
          StatusNotice(pc, kNotConfigured);
        } else {
          Run(actions.editor);
        }
        break;
      case kKeyboard:
        if (actions.keyboard) {
          toolkit::Window full({1, 1, pc.screen.columns(), pc.screen.rows()},
                               InstallerPalette(pc.screen));
          full.Draw(pc.screen);
          actions.keyboard();
          full.Erase(pc.screen);
        }
        break;
      case kOptions:
        if (!SupportPathSet(state.main_record)) {
          StatusNotice(pc, kNotConfigured);
        } else {
          Run(actions.options);
        }
        break;
      case kQuit:
        // A store that could not be made keeps the program, and the changes, alive.
        if (state.changes_pending && !StoreToReader(pc, state)) break;
        menu.Erase(pc.screen);
        return;
      default: break;
    }
  }
}

}  // namespace installer
