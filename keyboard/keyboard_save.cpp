#include "keyboard/keyboard_save.h"

#include "platform/dos/file_lock.h"
#include "platform/dos/file_patch.h"
#include "platform/dos/journal.h"
#include "reader/help_update.h"
#include "reader/save_failure.h"

namespace keyboard {

namespace {

constexpr std::string_view kNotFound = " help file not found";
constexpr std::string_view kErrorWritingHelp = "Error writing help file";
constexpr std::string_view kErrorWritingReader = "Error writing to EXE file ";
constexpr std::string_view kErrorWritingJournal = "Error writing ";
constexpr std::string_view kPutBack = "; nothing written";
constexpr std::string_view kNotPutBack = "; not all put back: the next start undoes it";

}  // namespace

std::string SaveKeyboard(Target& target, const LoadedKeyboard& keyboard) {
  dos::File& reader = target.file();
  const std::string host = reader.host_path();
  const std::string help_name = HelpFileName(target.name());
  // A help file that could not be read at the start (the user was told so,
  // and put it right) is compared with what it holds now.
  std::string help_before;
  if (keyboard.help_at_start) {
    help_before = *keyboard.help_at_start;
  } else {
    (void)dos::ReadWholeFile(help_name, help_before);
  }
  dos::FileLock lock;
  if (lock.Acquire(host, installer::kSaveLockWait) == dos::FileLock::Result::kBusy) {
    return target.name() + std::string(installer::kBeingSavedByAnother);
  }
  if (const dos::Recovery recovery = dos::RecoverJournalLocked(host);
      recovery.outcome == dos::Recovery::Outcome::kFailed) {
    return recovery.note;
  }
  const KeyboardArea& area = keyboard.area;
  const std::string read_at_start(area.list.begin(), area.list.begin() + area.len);
  if (dos::ReadBytesAt(reader, area.list_position, area.len) != read_at_start) {
    return target.name() + std::string(installer::kChangedByAnother);
  }
  dos::File help;
  if (!CanOpen(help_name, help)) return help_name + std::string(kNotFound);

  const ListBuffer list = SerializeTable(keyboard.table);
  std::vector<std::pair<std::int64_t, std::string>> help_runs;
  for (const HelpFieldWrite& write : HelpFieldWrites(keyboard.table)) {
    help_runs.emplace_back(write.offset, std::string(write.field.begin(), write.field.end()));
  }
  // The fields about to be replaced must hold what they held at the start.
  for (const auto& [position, bytes] : help_runs) {
    const auto at = static_cast<std::size_t>(position);
    const std::string before = at < help_before.size() ? help_before.substr(at, bytes.size()) : "";
    if (dos::ReadBytesAt(help, position, bytes.size()) != before) {
      return help_name + std::string(installer::kChangedByAnother);
    }
  }
  dos::Transaction save(host);
  save.Patch(reader, {{area.list_position, std::string(list.begin(), list.begin() + area.len)}});
  save.Patch(help, std::move(help_runs));
  const dos::Transaction::Result saved = save.Commit();
  if (saved.ok()) return {};
  std::string message;
  if (!saved.journal_written && saved.failed == dos::JournalPathFor(host)) {
    message = std::string(kErrorWritingJournal) + dos::JournalPathFor(target.name()) + ": " +
              std::string(dos::ErrorText(saved.error));
  } else if (saved.failed == help.host_path()) {
    message = std::string(kErrorWritingHelp);
  } else {
    message = std::string(kErrorWritingReader) + target.name();
  }
  return message + std::string(saved.put_back ? kPutBack : kNotPutBack);
}

}  // namespace keyboard
