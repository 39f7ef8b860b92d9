#include "installer/editor/external_editor_screen.h"

#include <array>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "installer/core/entry_screen_hooks.h"
#include "installer/core/record_fields.h"
#include "installer/core/status_line.h"
#include "installer/core/window_colours.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/drive_map.h"
#include "platform/dos/host_path.h"
#include "platform/dos/host_text.h"
#include "platform/dos/locate_file.h"
#include "platform/dos/name_resolution.h"
#include "platform/dos/program_exit.h"
#include "platform/toolkit/entry_screen.h"
#include "reader/dependency_rules.h"
#include "reader/external_editor_fields.h"
#include "reader/record_bytes.h"
#include "reader/save_failure.h"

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
constexpr int kPageRows = kInnerBottom - kInnerTop + 1;

constexpr int kTextWidth = 40;
constexpr int kNumberDigits = 3;
constexpr std::size_t kQuestionWidth = 80;

bool AddField(toolkit::EntryScreen& screen, ExternalEditorRecord& rec, const EditorField& f) {
  if (!screen.AddText(f.row, kEditorLabelColumn, std::string(f.label))) return false;
  int number = -1;
  switch (f.kind) {
    case EditorFieldKind::kYesNo:
      number = AddRecordYesNo(screen, rec, f.row, f.column, f.offset, f.help_topic);
      break;
    case EditorFieldKind::kText:
      number = AddRecordText(screen, rec, f.row, f.column, kTextWidth,
                             static_cast<int>(kEditorTextCapacity), f.offset, f.help_topic);
      break;
    case EditorFieldKind::kNumber:
      number = AddRecordNumber(screen, rec, f.row, f.column, kNumberDigits, 0, kEditorNumberMax,
                               f.offset, 16, f.help_topic);
      break;
  }
  return number >= 0;
}

// Where the reader's DOS names lie on this machine: the editor spec is a
// name the reader opens, so it is found through the reader's drive letters,
// and a relative one from the reader's folder, its current directory.
struct ReaderPlaces {
  dos::DriveMap drives;
  std::string reader_folder;
};

ReaderPlaces PlacesOf(std::string_view reader_path, const MainAreaRecord& main_record,
                      const dos::DriveSources& sources) {
  ReaderPlaces places;
  const std::string folder = dos::DirectoryOf(reader_path);
  places.reader_folder = dos::AbsolutePath(folder.empty() ? std::string_view(".") : folder);
  places.drives =
      dos::BuildDriveMap(sources, places.reader_folder, GetString(main_record, kSupportPath, 64));
  return places;
}

// True when the reader would find a file (not a directory) of that name.
bool ReaderFileExists(const ReaderPlaces& places, std::string_view name) {
  const dos::HostPlace place = dos::ResolveDosPath(places.drives, name, places.reader_folder);
  return dos::FileState(place) == dos::PlaceState::kFound;
}

std::unique_ptr<toolkit::EntryScreen> BuildScreen(pc::Pc& pc, ExternalEditorRecord& rec,
                                                  const ReaderPlaces& places,
                                                  const std::function<void(int)>& show_help) {
  const pc::Rect frame{kInnerLeft - 1, kInnerTop - 1, kInnerRight + 1, kInnerBottom + 1};
  auto screen = toolkit::EntryScreen::Create(pc, frame, InstallerPalette(pc.screen), kPageRows);
  if (!screen) return nullptr;
  screen->SetTitle(std::string(kTitle));

  screen->SetFieldEntryHook([&pc](toolkit::EntryScreen& s) {
    const std::string_view question =
        kEditorFields.at(static_cast<std::size_t>(s.CurrentField())).question;
    ShowStatusLine(pc, question.substr(0, kQuestionWidth), pc.screen.rows());
  });
  screen->SetFieldExitHook([&pc, &rec, &places](toolkit::EntryScreen& s) {
    const int field = s.CurrentField();
    if (field == kSpecField) {
      // Checked as typed: the reader runs the editor under this very name.
      const std::string spec = GetString(rec, kEditorSpec, kEditorTextCapacity);
      if (!spec.empty() && !ReaderFileExists(places, spec)) {
        StatusNotice(pc, spec + std::string(kNotFound));
      }
    }
    for (int assigned : ApplySwapRules(rec, field)) s.RedrawField(assigned);
  });
  InstallEntryScreenHooks(*screen, pc, show_help);

  for (const auto& field : kEditorFields) {
    if (!AddField(*screen, rec, field)) return nullptr;
  }
  return screen;
}

}  // namespace

void ExternalEditorSetup(pc::Pc& pc, std::string_view reader_path,
                         const MainAreaRecord& main_record, const dos::DriveSources& drive_sources,
                         const std::function<void(int topic)>& show_help) {
  const std::string name = EditorConfigName(reader_path);
  const bool exists = dos::PathExists(dos::ResolveName(name));
  if (exists) {
    if (!StatusConfirm(pc, kEditQuestion, 'Y')) return;
  } else {
    StatusNotice(pc, std::string(kNotLocated) + dos::ShownName(name));
    if (!StatusConfirm(pc, kConfigureQuestion, 'Y')) return;
  }

  ExternalEditorRecord record{};
  if (exists) {
    if (!ReadEditorRecord(name, record)) {
      StatusNotice(pc, std::string(kErrorReading) + dos::ShownName(name));
      return;
    }
  } else {
    record = FreshEditorRecord(main_record);
  }

  // The places live as long as the screen, whose hook reads them.
  std::optional<ReaderPlaces> places;
  std::unique_ptr<toolkit::EntryScreen> screen;
  try {
    places.emplace(PlacesOf(reader_path, main_record, drive_sources));
    screen = BuildScreen(pc, record, *places, show_help);
  } catch (const std::bad_alloc&) {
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

  if (command == toolkit::EntryCommand::kDone && StatusConfirm(pc, kSaveQuestion, 'Y')) {
    const dos::SaveResult saved = WriteEditorRecord(name, record);
    if (dos::IsRefusal(saved.error)) {
      StatusNotice(pc, dos::FileErrorMessage(dos::ShownName(name), saved.error));
    } else if (!saved.ok()) {
      StatusNotice(pc,
                   SaveFailureMessage(std::string(kErrorWriting) + dos::ShownName(name), saved));
    }
  }
  screen->Erase();
}

}  // namespace installer
