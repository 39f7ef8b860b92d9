#include "installer/options/options_screen.h"

#include <memory>
#include <new>
#include <string_view>

#include "installer/core/entry_screen_hooks.h"
#include "installer/core/record_fields.h"
#include "installer/core/status_line.h"
#include "installer/core/window_colours.h"
#include "platform/toolkit/entry_screen.h"
#include "reader/dependency_rules.h"
#include "reader/option_table.h"

namespace installer {
namespace {

constexpr std::string_view kTitle = " Configuration Options ";
constexpr std::string_view kNote = " <F1> for help ";

// The window spans columns 2 to 78, from row 4 to eight rows above the bottom.
constexpr int kWindowLeft = 2;
constexpr int kWindowRight = 78;
constexpr int kWindowTop = 4;
constexpr int kWindowBottomMargin = 8;

// Adds one option's label and field; false when it does not fit.
bool AddOption(toolkit::EntryScreen& screen, MainAreaRecord& rec, const OptionSpec& o) {
  if (!screen.AddText(o.row, kOptionLabelColumn, std::string(o.label))) return false;
  int field = -1;
  switch (o.kind) {
    case OptionKind::kText:
      field = AddRecordText(screen, rec, o.row, kOptionFieldColumn, o.width, o.max_length, o.offset,
                            o.row);
      break;
    case OptionKind::kYesNo:
      field = AddRecordYesNo(screen, rec, o.row, kOptionFieldColumn, o.offset, o.row);
      break;
    case OptionKind::kNumber:
      field = AddRecordNumber(screen, rec, o.row, kOptionFieldColumn, o.width, o.min, o.max,
                              o.offset, o.bits, o.row);
      break;
    case OptionKind::kChoice:
      field = screen.AddChoiceField(
          o.row, kOptionFieldColumn, o.width,
          [&rec](int n, int step) { return ChoiceText(rec, OptionRowOf(n), step); }, o.row);
      break;
  }
  return field >= 0;
}

// Builds the whole screen; nothing when the window or a field cannot be made.
std::unique_ptr<toolkit::EntryScreen> BuildScreen(pc::Pc& pc, MainAreaRecord& record,
                                                  bool& changes_pending,
                                                  const std::function<void(int)>& show_help) {
  const pc::Rect frame{kWindowLeft, kWindowTop, kWindowRight,
                       pc.screen.rows() - kWindowBottomMargin};
  auto screen =
      toolkit::EntryScreen::Create(pc, frame, InstallerPalette(pc.screen), kOptionPageRows);
  if (!screen) return nullptr;
  screen->SetTitle(std::string(kTitle));
  screen->SetNote(std::string(kNote));
  screen->SetScrollBar(true);

  screen->SetFieldEntryHook([&pc](toolkit::EntryScreen& s) {
    ShowStatusLine(pc, OptionAtRow(OptionRowOf(s.CurrentField()))->prompt, pc.screen.rows());
  });
  screen->SetFieldExitHook([&record, &changes_pending](toolkit::EntryScreen& s) {
    if (s.FieldModified() || s.FieldClicked()) changes_pending = true;
    // The rules run on every exit, so a record read with inconsistent values
    // is put right as soon as the user passes the option; that alone is not
    // a change the user made.
    for (int row : ApplyDependentOptions(record, OptionRowOf(s.CurrentField()))) {
      s.RedrawField(FieldNumberOfRow(row));
    }
  });
  InstallEntryScreenHooks(*screen, pc, show_help);

  for (const auto& heading : kSectionHeadings) {
    if (!screen->AddText(heading.row, kOptionLabelColumn, std::string(heading.text))) {
      return nullptr;
    }
  }
  for (const auto& option : kOptions) {
    if (!AddOption(*screen, record, option)) return nullptr;
  }
  return screen;
}

}  // namespace

void EditOptions(pc::Pc& pc, MainAreaRecord& record, bool& changes_pending,
                 const std::function<void(int topic)>& show_help) {
  std::unique_ptr<toolkit::EntryScreen> screen;
  try {
    screen = BuildScreen(pc, record, changes_pending, show_help);
  } catch (const std::bad_alloc&) {
    screen.reset();
  }
  if (!screen) {
    OutOfMemoryNotice(pc);
    return;
  }
  // There is no cancel: every change already stands in the record, so any
  // end of a run other than done or an error simply runs the screen again.
  toolkit::EntryCommand command;
  do {
    command = screen->Run();
  } while (command != toolkit::EntryCommand::kDone && command != toolkit::EntryCommand::kError);
  screen->Erase();
}

}  // namespace installer
