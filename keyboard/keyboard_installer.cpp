#include "keyboard/keyboard_installer.h"

#include "keyboard/conflict_prompt.h"
#include "keyboard/console_prompts.h"
#include "keyboard/fast_entry.h"
#include "keyboard/help_file_update.h"
#include "keyboard/key_editor.h"
#include "keyboard/keyboard_load.h"
#include "keyboard/keyboard_save.h"
#include "platform/dos/host_text.h"
#include "reader/help_update.h"
#include "reader/line_text.h"

namespace keyboard {

namespace {

constexpr std::string_view kVersion = "1.00";
constexpr std::string_view kHeader = " Installing: TESTKW.EXE ";
constexpr std::string_view kFastEntryQuestion =
    "Perform fast entry of fully reconfigured keyboard?";
constexpr std::string_view kWriteOrQuit =
    "W to update KW.EXE and KW.HLP files, Q to quit without writing: ";
constexpr std::string_view kConflicts =
    "Command conflicts found and marked. Press a key to correct...";
constexpr std::string_view kUpdating = "Updating TESTKW.EXE...";
constexpr std::string_view kReplaced =
    " was replaced while the installation program ran; nothing written";
constexpr std::string_view kElision = "...";
constexpr char kDoubleLine = static_cast<char>(0xCD);

void DrawHeader(ScreenLayer& layer) {
  layer.FastWrite(CentrePad(kHeader, kDoubleLine, pc::Screen::kColumns), 1, 1,
                  layer.attributes().frame);
}

// A message on row 1 in the editing attribute that waits for one character;
// a key without one leaves its scan code for the editor to read next.
void ShowRowOneNotice(ScreenLayer& layer, std::string_view message) {
  const std::uint8_t editing = layer.attributes().editing;
  layer.ClearToEndOfRow(1, 1, editing);
  // A notice that names a file in a deep folder loses the start of the name:
  // what is wrong, at its end, stays in view.
  std::string shown(message);
  if (shown.size() > kMaxLineLength) {
    shown = std::string(kElision) + shown.substr(shown.size() - (kMaxLineLength - kElision.size()));
  }
  layer.FastWrite(shown, 1, 1, editing);
  layer.pc().keyboard.ReadChar();
  DrawHeader(layer);
}

char AskWriteOrQuit(ScreenLayer& layer) {
  pc::Console& console = layer.pc().console;
  const std::uint8_t normal = layer.attributes().normal;
  layer.SetConsoleColour(normal);
  layer.ClearToEndOfRow(1, 1, normal);
  layer.ClearToEndOfRow(2, 1, normal);
  console.GotoXY(1, 1);
  const char choice = AskChoice(layer, kWriteOrQuit, "WQ");
  console.Write(std::string(1, choice));
  console.GotoXY(1, 1);
  return choice;
}

enum class AfterWrite {
  kEdit,   // back to the editor, to put the table right
  kAsk,    // back to the W/Q prompt: the table is sound but a file is not
  kWrite,  // everything checked; the files may be written
};

// Everything that can be checked before the first byte is written: the
// table, and that both files are still there to take it, so that KW.EXE and
// KW.HLP never end up disagreeing.
AfterWrite CheckBeforeWriting(Target& target, LoadedKeyboard& keyboard) {
  ScreenLayer& layer = target.layer();
  if (!CheckConflicts(layer, keyboard.table)) {
    ShowRowOneNotice(layer, kConflicts);
    return AfterWrite::kEdit;
  }
  // A list that would not fit the area is refused here, while the user can
  // still take keys away, instead of ending the program with the edits lost.
  if (std::string problem = ListFitProblem(keyboard.table, keyboard.area.len); !problem.empty()) {
    ShowRowOneNotice(layer, problem);
    return AfterWrite::kEdit;
  }
  if (!target.StillAtItsName()) {
    ShowRowOneNotice(layer, dos::ShownName(target.name()) + std::string(kReplaced));
    return AfterWrite::kAsk;
  }
  if (std::string problem = HelpFileProblem(target.name()); !problem.empty()) {
    ShowRowOneNotice(layer, problem);
    return AfterWrite::kAsk;
  }
  return AfterWrite::kWrite;
}

}  // namespace

InstallationResult RunKeyboardInstallation(Target& target) {
  ScreenLayer& layer = target.layer();
  pc::Console& console = layer.pc().console;
  layer.ClearScreen();
  DrawHeader(layer);
  console.GotoXY(1, 3);

  LoadedKeyboard keyboard = LoadKeyboard(target);
  if (AskYesNo(layer, kFastEntryQuestion, 'N')) RunFastEntry(layer, keyboard.table);

  layer.ClearScreen();
  DrawHeader(layer);
  for (AfterWrite next = AfterWrite::kEdit; next != AfterWrite::kWrite;) {
    RunKeyEditor(layer, keyboard.table, keyboard.restore);
    do {
      if (AskWriteOrQuit(layer) == 'Q') return {false, keyboard.table};
      next = CheckBeforeWriting(target, keyboard);
      if (next == AfterWrite::kWrite) {
        const std::uint8_t normal = layer.attributes().normal;
        layer.ClearToEndOfRow(1, 1, normal);
        layer.FastWrite(kUpdating, 1, 1, normal);
        // Both files or neither: a failure leaves them as they were, and the
        // W/Q prompt comes back with the edits still there.
        if (std::string problem = SaveKeyboard(target, keyboard); !problem.empty()) {
          ShowRowOneNotice(layer, problem);
          next = AfterWrite::kAsk;
        }
      }
    } while (next == AfterWrite::kAsk);
  }
  return {true, keyboard.table};
}

void StartKeyboardInstaller(ScreenLayer& layer, const std::string& reader_path) {
  // The whole name, however long: the help file's name is derived from it.
  const std::string& name = reader_path;
  Target target(layer);
  target.OpenTarget(name, kVersion);
  (void)RunKeyboardInstallation(target);
  target.CloseTarget();
}

}  // namespace keyboard
