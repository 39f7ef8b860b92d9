#include "installer/spine/reader_areas.h"

#include "installer/core/status_line.h"
#include "platform/dos/file_lock.h"
#include "platform/dos/file_patch.h"
#include "platform/dos/host_text.h"
#include "platform/dos/journal.h"
#include "platform/dos/name_resolution.h"
#include "platform/dos/program_exit.h"
#include "reader/find_area.h"
#include "reader/save_failure.h"

namespace installer {

namespace {

constexpr std::string_view kErrorWritingReader = "Error writing to EXE file";
constexpr std::string_view kReplacedWhileRunning =
    " was replaced while the installation program ran; nothing written";

template <typename Record>
std::string AsText(const Record& record) {
  return std::string(reinterpret_cast<const char*>(record.data()), record.size());
}

[[noreturn]] void FailStartup(pc::Console& console, const std::string& line) {
  console.WriteLine(line);
  throw dos::ProgramExit{1};
}

// Both areas are found in one sweep of the file; each keeps the place the
// search for it alone would give.
void FindAreasOrFail(pc::Console& console, InstallerState& state) {
  const std::string main_key = SearchKey(kMainAreaId);
  const std::string screen_key = SearchKey(kScreenAreaId);
  const SweepKey keys[] = {{main_key}, {screen_key}};
  SweepResult found = SweepForKeys(state.reader.file(), keys);
  const std::optional<std::int64_t>& main = found.at[0];
  const std::optional<std::int64_t>& screen = found.at[1];
  if (!main) FailStartup(console, "ID string (" + std::string(kMainAreaId) + ") not found");
  if (!screen) FailStartup(console, "ID string (" + std::string(kScreenAreaId) + ") not found");
  state.main_area_position = *main + static_cast<std::int64_t>(main_key.size());
  state.screen_area_position = *screen + static_cast<std::int64_t>(screen_key.size());
}

}  // namespace

void OpenReaderAndReadAreas(pc::Console& console, InstallerState& state) {
  console.WriteLine("Locating " + dos::ShownName(state.reader_path) + "...");
  if (!dos::LocateFile(state.reader_path, state.reader_path, state.places)) {
    FailStartup(console, dos::ShownName(state.reader_path) + " not found");
  }
  // A save of this KW.EXE cut off by a crash is undone before it is read.
  if (const dos::Recovery recovery =
          dos::RecoverInterruptedSave(dos::ResolveName(state.reader_path));
      !recovery.note.empty()) {
    if (recovery.outcome == dos::Recovery::Outcome::kFailed) FailStartup(console, recovery.note);
    console.WriteLine(recovery.note);
    state.recovery_note = recovery.note;
  }
  if (state.reader.Open(state.reader_path) != dos::Error::kNone) {
    FailStartup(console, "Unable to open " + dos::ShownName(state.reader_path));
  }
  console.WriteLine("Initializing ...");
  FindAreasOrFail(console, state);
  if (!state.reader.ReadArea(state.main_area_position, state.main_record) ||
      !state.reader.ReadArea(state.screen_area_position, state.screen_record)) {
    FailStartup(console, "Error reading from " + dos::ShownName(state.reader_path));
  }
  state.main_at_start = state.main_record;
  state.screen_at_start = state.screen_record;
}

bool StoreToReader(pc::Pc& pc, InstallerState& state) {
  if (!StatusConfirm(pc, "Save changes to KW.EXE?", 'Y')) return true;
  ShowStatusLine(pc, "Storing new defaults...", pc.screen.rows());
  dos::File& file = state.reader.file();
  // Writing a file moved away would only change a copy that nobody runs any
  // more. Asked before the lock is waited for, and again once it is held: a
  // save that held it may have replaced the file.
  const auto replaced = [&] {
    if (file.StillAtItsName()) return false;
    StatusNotice(pc, dos::ShownName(state.reader_path) + std::string(kReplacedWhileRunning));
    return true;
  };
  if (replaced()) return false;
  // From the comparison to the commit no other program's save gets in.
  dos::FileLock lock;
  if (lock.Acquire(file.host_path(), kSaveLockWait) == dos::FileLock::Result::kBusy) {
    StatusNotice(pc, state.reader_path + std::string(kBeingSavedByAnother));
    return false;
  }
  if (const dos::Recovery recovery = dos::RecoverJournalLocked(file.host_path());
      recovery.outcome == dos::Recovery::Outcome::kFailed) {
    StatusNotice(pc, recovery.note);
    return false;
  }
  if (replaced()) return false;
  // Overwritten in place, or written by kwset meanwhile: writing at the
  // places found at start-up would spoil the file.
  if (dos::ReadBytesAt(file, state.main_area_position, state.main_at_start.size()) !=
          AsText(state.main_at_start) ||
      dos::ReadBytesAt(file, state.screen_area_position, state.screen_at_start.size()) !=
          AsText(state.screen_at_start)) {
    StatusNotice(pc, state.reader_path + std::string(kChangedByAnother));
    return false;
  }
  // The two records belong together: neither is left half new, whatever
  // ends the program meanwhile.
  dos::Transaction save(file.host_path());
  save.Patch(file, {{state.main_area_position, AsText(state.main_record)},
                    {state.screen_area_position, AsText(state.screen_record)}});
  if (const dos::Transaction::Result saved = save.Commit(); !saved.ok()) {
    // Whatever failed, KW.EXE is as it was (or is put right at the next
    // start from the journal).
    StatusNotice(pc, kErrorWritingReader);
    return false;
  }
  lock.Release();
  state.main_at_start = state.main_record;
  state.screen_at_start = state.screen_record;
  if (!state.reader.CloseWithStamp(state.now())) StatusNotice(pc, kErrorWritingReader);
  return true;
}

}  // namespace installer
