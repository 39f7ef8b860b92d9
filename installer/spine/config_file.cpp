#include "installer/spine/config_file.h"

#include <string>

#include "installer/core/status_line.h"
#include "platform/dos/file.h"
#include "platform/dos/program_exit.h"
#include "platform/dos/replace_file.h"
#include "reader/main_config.h"
#include "reader/save_failure.h"

namespace installer {

namespace {

[[noreturn]] void FailLoad(pc::Pc& pc, const std::string& message) {
  StatusNotice(pc, message);
  throw dos::ProgramExit{1};
}

}  // namespace

void LoadConfigFile(pc::Pc& pc, InstallerState& state) {
  if (!StatusConfirm(pc, "Read KWMAIN.CFG?", 'Y')) return;
  ShowStatusLine(pc, "Reading new defaults...", pc.screen.rows());
  const std::string& path = state.config_path;
  dos::File file;
  // Reading needs no more: a KWMAIN.CFG shared read-only loads as well as any.
  if (const dos::Error e = file.Open(path, dos::File::Mode::kRead); e != dos::Error::kNone) {
    StatusNotice(pc, dos::IsRefusal(e) ? dos::FileErrorMessage(path, e) : "Error reading " + path);
    return;
  }
  std::optional<std::size_t> main_length = MainRecordLengthForFileSize(file.Size());
  if (!main_length) {
    file.Close();
    StatusNotice(pc, path + " does not match known versions.");
    return;
  }
  dos::Error error = dos::Error::kNone;
  bool pending_error = false;
  if (file.Read(state.main_record.data(), *main_length, &error) < *main_length) {
    if (error != dos::Error::kNone) FailLoad(pc, "Error reading " + path + " file");
    FailLoad(pc, "Error reading " + path);
  }
  std::size_t got = file.Read(state.screen_record.data(), state.screen_record.size(), &error);
  pending_error = error != dos::Error::kNone;
  pending_error = file.Close() != dos::Error::kNone || pending_error;
  if (got < state.screen_record.size() && !pending_error) FailLoad(pc, "Error reading " + path);
  state.changes_pending = true;
  if (pending_error) FailLoad(pc, "Error reading " + path + " file");
}

void StoreConfigFile(pc::Pc& pc, InstallerState& state) {
  if (!StatusConfirm(pc, "Save changes to KWMAIN.CFG?", 'Y')) return;
  ShowStatusLine(pc, "Storing new defaults...", pc.screen.rows());
  const dos::SaveResult saved = dos::ReplaceFile(
      state.config_path, ConfigFileContents(state.main_record, state.screen_record));
  if (dos::IsRefusal(saved.error)) {
    StatusNotice(pc, dos::FileErrorMessage(state.config_path, saved.error));
  } else if (!saved.ok()) {
    StatusNotice(pc, SaveFailureMessage("Error writing " + state.config_path + " file", saved));
  }
}

}  // namespace installer
