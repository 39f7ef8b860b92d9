/*
 * Runs the dialogue that edits the external editor's configuration file. ExternalEditorSetup loads
 * or creates a record, BuildScreen binds a form to it, and the form's closures change that record
 * in place while it runs. Leaving a field triggers a file check and ApplySwapRules, which keeps
 * the three swap options consistent. The file is written only after the form ends normally and the
 * user agrees to save, so until then edits exist in memory alone.
 */
#include "installer/external_editor_screen.h"

#include <array>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "installer/entry_screen_hooks.h"
#include "installer/external_editor_fields.h"
#include "installer/record_bytes.h"
#include "installer/save_failure.h"
#include "installer/status_line.h"
#include "installer/window_colours.h"
#include "platform/dos/name_resolution.h"
#include "platform/dos/program_exit.h"
#include "platform/toolkit/entry_screen.h"

namespace installer {
namespace {

constexpr std::string_view kTitle = " External editor setup ";
constexpr std::string_view kEditQuestion = "Edit configuration for external editor?";
constexpr std::string_view kConfigureQuestion = "Configure for external editor?";
constexpr std::string_view kNotLocated = "Did not locate ";
constexpr std::string_view kErrorReading = "Error reading ";
constexpr std::string_view kErrorWriting = "Error writing ";
constexpr std::string_view kNotFound = " not found.";
constexpr std::string_view kSaveQuestion = "Save this information?";

// The field positions count from the window's inner area: (1, 1) is its top
// left cell inside the frame, on screen (5, 15). The frame lies around it.
constexpr int kInnerLeft = 15;
constexpr int kInnerRight = 75;
constexpr int kInnerTop = 5;
constexpr int kInnerBottom = 16;
// Both end rows count: 16 - 5 + 1 = 12.
constexpr int kPageRows = kInnerBottom - kInnerTop + 1;

constexpr int kTextWidth = 40;
constexpr int kNumberDigits = 3;
// The centring helper returns overlong text unchanged, so questions are cut to this width before
// they are shown.
constexpr std::size_t kQuestionWidth = 80;

// Adds the label and then the input for one table entry; false means the screen refused either of
// them. The closures refer to rec, which must therefore outlive the screen.
bool AddField(toolkit::EntryScreen& screen, ExternalEditorRecord& rec, const EditorField& f) {
  if (!screen.AddText(f.row, kEditorLabelColumn, std::string(f.label))) return false;
  const std::size_t offset = f.offset;
  // Stays negative if no case adds a field, which the final test reports as failure.
  int number = -1;
  switch (f.kind) {
    case EditorFieldKind::kYesNo:
      number = screen.AddYesNoField(
          f.row, f.column, [&rec, offset] { return GetBool(rec, offset); },
          [&rec, offset](bool yes) { SetBool(rec, offset, yes); }, f.help_topic);
      break;
    case EditorFieldKind::kText:
      number = screen.AddTextField(
          f.row, f.column, kTextWidth,
          toolkit::UpperCasePicture(static_cast<int>(kEditorTextCapacity)),
          [&rec, offset] { return GetString(rec, offset, kEditorTextCapacity); },
          [&rec, offset](std::string_view text) {
            SetString(rec, offset, kEditorTextCapacity, text);
          },
          f.help_topic);
      break;
    case EditorFieldKind::kNumber:
      number = screen.AddNumberField(
          f.row, f.column, kNumberDigits, 0, kEditorNumberMax,
          [&rec, offset] { return std::int64_t{GetU16(rec, offset)}; },
          [&rec, offset](std::int64_t v) { SetU16(rec, offset, static_cast<std::uint16_t>(v)); },
          f.help_topic);
      break;
  }
  return number >= 0;
}

// True when a file (not a directory) of that name exists, found the way
// every other file of this program is found.
bool FileExists(std::string_view name) {
  const std::string host = dos::ResolveName(name);
  // A directory also passes PathExists, so it has to be ruled out separately.
  return dos::PathExists(host) && !dos::IsDirectory(host);
}

// Returns null if the window or any field cannot be created; a partly filled screen is then freed
// by its unique_ptr. The hooks keep references to pc, rec and show_help.
std::unique_ptr<toolkit::EntryScreen> BuildScreen(pc::Pc& pc, ExternalEditorRecord& rec,
                                                  const std::function<void(int)>& show_help) {
  // The frame lies one cell outside the inner area on each side: columns 14 to 76, rows 4 to 17.
  const pc::Rect frame{kInnerLeft - 1, kInnerTop - 1, kInnerRight + 1, kInnerBottom + 1};
  auto screen = toolkit::EntryScreen::Create(pc, frame, InstallerPalette(pc.screen), kPageRows);
  if (!screen) return nullptr;
  screen->SetTitle(std::string(kTitle));

  screen->SetFieldEntryHook([&pc](toolkit::EntryScreen& s) {
    // The current field number indexes kEditorFields directly, so fields must be added in table
    // order; at() throws for a number outside the table.
    const std::string_view question =
        kEditorFields.at(static_cast<std::size_t>(s.CurrentField())).question;
    ShowStatusLine(pc, question.substr(0, kQuestionWidth), pc.screen.rows());
  });
  screen->SetFieldExitHook([&pc, &rec](toolkit::EntryScreen& s) {
    const int field = s.CurrentField();
    if (field == kSpecField) {
      // Checked as typed: the reader runs the editor under this very name.
      const std::string spec = GetString(rec, kEditorSpec, kEditorTextCapacity);
      // This only warns: the name stays in the record and the user may move on.
      if (!spec.empty() && !FileExists(spec)) StatusNotice(pc, spec + std::string(kNotFound));
    }
    // The rules change the record behind the form's back, so each assigned field is redrawn to
    // show its new value.
    for (int assigned : ApplySwapRules(rec, field)) s.RedrawField(assigned);
  });
  InstallEntryScreenHooks(*screen, pc, show_help);

  for (const auto& field : kEditorFields) {
    if (!AddField(*screen, rec, field)) return nullptr;
  }
  return screen;
}

}  // namespace

// Smart swap and EMS swap both require shell swap, and the field just left decides which side
// gives way. Leaving shell swap at No clears the other two; leaving either of those at Yes turns
// shell swap on. With shell No and smart Yes, leaving smart gives shell Yes and returns
// {kSwapShellField}. Other cases return an empty list. Returned fields were assigned, though their
// values may be the same as before.
std::vector<int> ApplySwapRules(ExternalEditorRecord& record, int field) {
  std::vector<int> assigned;
  if (field == kSwapShellField && !GetBool(record, kEditorSwapShell)) {
    SetBool(record, kEditorSmartSwap, false);
    SetBool(record, kEditorEmsSwap, false);
    assigned = {kSmartSwapField, kEmsSwapField};
  } else if ((field == kSmartSwapField && GetBool(record, kEditorSmartSwap)) ||
             (field == kEmsSwapField && GetBool(record, kEditorEmsSwap))) {
    SetBool(record, kEditorSwapShell, true);
    assigned = {kSwapShellField};
  }
  return assigned;
}

void ExternalEditorSetup(pc::Pc& pc, std::string_view reader_path,
                         const MainAreaRecord& main_record,
                         const std::function<void(int topic)>& show_help) {
  const std::string name = EditorConfigName(reader_path);
  // Tested once, so the question asked and the way the record is filled below always agree.
  const bool exists = dos::PathExists(dos::ResolveName(name));
  if (exists) {
    if (!StatusConfirm(pc, kEditQuestion, 'Y')) return;
  } else {
    StatusNotice(pc, std::string(kNotLocated) + name);
    if (!StatusConfirm(pc, kConfigureQuestion, 'Y')) return;
  }

  // Declared before the screen so that it is destroyed after it, as the form's closures refer to
  // it.
  ExternalEditorRecord record{};
  if (exists) {
    if (!ReadEditorRecord(name, record)) {
      // Giving up here leaves the unreadable file as it is instead of replacing it with fresh
      // values.
      StatusNotice(pc, std::string(kErrorReading) + name);
      return;
    }
  } else {
    record = FreshEditorRecord(main_record);
  }

  std::unique_ptr<toolkit::EntryScreen> screen;
  try {
    screen = BuildScreen(pc, record, show_help);
  } catch (const std::bad_alloc&) {
    // Running out of memory is treated like a null result from BuildScreen, so one test covers
    // both.
    screen.reset();
  }
  // Without the screen there is nothing this program can go on with.
  if (!screen) throw dos::ProgramExit{0};

  // The toolkit's entry screen ends a run only with done or an error; any
  // other end simply runs it again.
  toolkit::EntryCommand command;
  do {
    command = screen->Run();
  } while (command != toolkit::EntryCommand::kDone && command != toolkit::EntryCommand::kError);

  // After an error the save question is not even asked. Answering N or Esc drops the edits.
  if (command == toolkit::EntryCommand::kDone && StatusConfirm(pc, kSaveQuestion, 'Y')) {
    const dos::SaveResult saved = WriteEditorRecord(name, record);
    // Refusals get a message built from the error code alone; other failures pass the whole save
    // result on for the wording.
    if (dos::IsRefusal(saved.error)) {
      StatusNotice(pc, dos::FileErrorMessage(name, saved.error));
    } else if (!saved.ok()) {
      StatusNotice(pc, SaveFailureMessage(std::string(kErrorWriting) + name, saved));
    }
  }
  // Reached whether the record was saved, declined or failed to save, so the form stays visible
  // behind those prompts.
  screen->Erase();
}

}  // namespace installer
