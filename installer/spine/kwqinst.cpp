#include "installer/spine/kwqinst.h"

#include <iostream>

#include "installer/colours/colour_editor.h"
#include "installer/core/installer_state.h"
#include "installer/core/status_line.h"
#include "installer/core/window_colours.h"
#include "installer/editor/external_editor_screen.h"
#include "installer/options/options_screen.h"
#include "installer/spine/reader_areas.h"
#include "keyboard/keyboard_installer.h"
#include "keyboard/screen_layer.h"
#include "platform/dos/break_state.h"
#include "platform/dos/program_exit.h"
#include "platform/dos/visible_text.h"
#include "platform/helpfile/help_file.h"
#include "platform/pc/pc.h"
#include "platform/toolkit/help_viewer.h"

namespace installer {

namespace {

constexpr std::uint8_t kLightShade = 0xB1;

// Start-up step 1: an 80-column text mode, and Ctrl-Break checking off.
void PrepareDisplay(pc::Pc& pc) {
  int mode = pc.screen.video_mode();
  if (mode == pc::kModeBw40 || mode == pc::kModeColour40) pc.screen.SetVideoMode(mode + 2);
  dos::BreakState::Set(false);
}

// Screen set-up: the whole screen in the light-shade pattern.
void TakeOverScreen(pc::Pc& pc) {
  pc.backend.TakeOver(pc.screen);
  pc.console.SetClearChar(kLightShade);
  pc.console.SetTextAttr(0x07);
  pc.console.ClrScr();
  pc.console.SetClearChar(' ');
}

// Exit: the console's own attribute back, a blank screen, the normal cursor.
void LeaveScreen(pc::Pc& pc, std::uint8_t saved_attr) {
  pc.console.SetTextAttr(saved_attr);
  pc.console.ClrScr();
  pc.screen.SetCursorShape(pc::CursorShape::kNormal);
  pc.backend.Present(pc.screen);
  pc.backend.Release();
}

}  // namespace

int RunKwqinst(pc::Backend& backend, const KwqinstEnvironment& env) {
  dos::BreakState break_state;
  pc::Pc pc(backend);
  InstallerState state;
  state.places = env.places;
  state.drive_sources = env.drive_sources;
  state.now = env.now;
  const std::uint8_t saved_attr = pc.console.text_attr();
  // Leaving from the terminal's too-small notice asks first while the
  // working copies hold changes not yet written.
  backend.set_unsaved_changes([&state] { return state.changes_pending; });
  struct ForgetUnsaved {
    pc::Backend& backend;
    ~ForgetUnsaved() { backend.set_unsaved_changes({}); }
  } forget_unsaved{backend};
  try {
    PrepareDisplay(pc);
    keyboard::ScreenLayer screen_layer(pc);
    OpenReaderAndReadAreas(pc.console, state);
    toolkit::HelpFile help_file;
    OpenInstallerHelp(pc, help_file, env.help_places);
    TakeOverScreen(pc);
    toolkit::HelpViewer help(help_file, InstallerPalette(pc.screen));
    if (!state.recovery_note.empty()) StatusNotice(pc, state.recovery_note);

    MenuActions actions;
    actions.show_help = [&](int topic) { help.ShowTopic(pc, topic); };
    // Where the colour library was found holds for the rest of the run.
    ColourLibraryPlace colour_library;
    actions.colours = [&] { RunColourEditor(pc, state, colour_library); };
    actions.editor = [&] {
      ExternalEditorSetup(pc, state.reader_path, state.main_record, state.drive_sources,
                          actions.show_help);
    };
    actions.options = [&] {
      EditOptions(pc, state.main_record, state.changes_pending, actions.show_help);
    };
    actions.keyboard = [&] { keyboard::StartKeyboardInstaller(screen_layer, state.reader_path); };
    RunMainMenu(pc, state, actions);
    LeaveScreen(pc, saved_attr);
    break_state.Restore();
    return 0;
  } catch (const dos::TerminalGone& gone) {
    if (backend.taken_over()) backend.Release();
    break_state.Restore();
    // Nobody is left to answer "Save changes?": what was not written is told
    // where a log or the parent may still see it.
    std::cerr << "kwqinst: the terminal has gone";
    if (state.changes_pending) {
      std::cerr << "; the changes to " << dos::VisibleText(state.reader_path) << " were not saved";
    }
    std::cerr << std::endl;
    return gone.code;
  } catch (const dos::ProgramExit& end) {
    if (backend.taken_over()) backend.Release();
    break_state.Restore();
    return end.code;
  }
}

}  // namespace installer
