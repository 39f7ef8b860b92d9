#include "programs/kwset/write_settings.h"

#include <array>
#include <optional>

#include "platform/dos/file.h"
#include "platform/dos/file_lock.h"
#include "platform/dos/file_patch.h"
#include "platform/dos/journal.h"
#include "platform/dos/link_rule.h"
#include "platform/dos/locate_file.h"
#include "platform/dos/name_resolution.h"
#include "reader/external_editor_record.h"
#include "reader/help_update.h"
#include "reader/key_lines.h"
#include "reader/keyboard_area.h"
#include "reader/reader_file.h"
#include "reader/save_failure.h"

namespace kwset {

namespace {

constexpr std::string_view kNothingWritten = "; nothing written";
constexpr std::string_view kErrorWritingReader = "Error writing to EXE file ";
constexpr std::string_view kErrorWritingHelp = "Error writing help file ";
constexpr std::string_view kErrorWriting = "Error writing ";
constexpr std::string_view kOldBytesBack = "; the old bytes are put back";
constexpr std::string_view kErrorReading = "Error reading ";
constexpr std::string_view kNotAllPutBack =
    "; not every old byte could be put back: the next start of kwset, kwinfo or kwqinst tries "
    "again";
constexpr std::string_view kReplacedMeanwhile = " was replaced while kwset ran";

template <typename Bytes>
std::string AsString(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// Why a file to be written could not be opened: a refusal (a planted link,
// no regular file) in the words it has everywhere, else the failed write.
std::string OpenFailure(std::string_view writing, const std::string& name, dos::Error e) {
  if (dos::IsRefusal(e)) return dos::FileErrorMessage(name, e);
  return std::string(writing) + name + ": " + std::string(dos::ErrorText(e)) +
         std::string(kNothingWritten);
}

class SettingsWriter {
 public:
  SettingsWriter(const Settings& settings, std::time_t now)
      : s_(settings),
        now_(now),
        help_name_(keyboard::HelpFileName(settings.reader_name)),
        editor_name_(installer::EditorConfigName(settings.reader_name)) {
    const kwinfo::ReaderInfo& before = s_.before;
    const kwinfo::ReaderInfo& after = s_.after;
    if (before.main != after.main) {
      reader_runs_.push_back({before.main_position, AsString(after.main)});
    }
    if (before.colours != after.colours) {
      reader_runs_.push_back({before.screen_position, AsString(after.colours)});
    }
    if (KeysChanged(s_)) {
      const keyboard::KeyboardArea& area = before.keyboard_area;
      const keyboard::ListBuffer list = keyboard::SerializeTable(after.keys);
      reader_runs_.push_back(
          {area.list_position, std::string(list.begin(), list.begin() + area.len)});
      for (const keyboard::HelpFieldWrite& write : keyboard::HelpFieldWrites(after.keys)) {
        help_runs_.push_back({write.offset, AsString(write.field)});
      }
    }
    write_editor_ = s_.editor_given && after.editor && before.editor != after.editor;
  }

  WriteResult Run() {
    WriteResult result;
    if (reader_runs_.empty() && help_runs_.empty() && !write_editor_) return result;
    if (std::string problem = Check(); !problem.empty()) {
      result.failure = problem;
      return result;
    }
    // From the comparison to the commit no other writer gets in: a second
    // kwset, or kwqinst storing, waits for the lock and then finds the
    // areas changed.
    const std::string reader_host = dos::ResolveName(s_.reader_name);
    dos::FileLock lock;
    if (lock.Acquire(reader_host, installer::kSaveLockWait) == dos::FileLock::Result::kBusy) {
      result.failure = s_.reader_name + std::string(installer::kBeingSavedByAnother);
      return result;
    }
    if (const dos::Recovery recovery = dos::RecoverJournalLocked(reader_host);
        recovery.outcome == dos::Recovery::Outcome::kFailed) {
      result.failure = recovery.note + std::string(kNothingWritten);
      return result;
    }
    if (const std::string changed = ChangedMeanwhile(); !changed.empty()) {
      result.failure = changed + std::string(installer::kChangedByAnother);
      return result;
    }
    dos::Transaction save(reader_host);
    save.Patch(help_, help_runs_);
    save.Patch(reader_.file(), reader_runs_);
    if (write_editor_) save.Replace(editor_name_, AsString(*s_.after.editor));
    if (const dos::Transaction::Result saved = save.Commit(); !saved.ok()) {
      result.failure = FailureMessage(saved);
      return result;
    }
    lock.Release();
    if (!help_runs_.empty()) {
      result.written.push_back(help_name_);
      if (help_.Close() != dos::Error::kNone) {
        result.failure = std::string(kErrorWritingHelp) + help_name_;
      }
    }
    if (!reader_runs_.empty()) {
      result.written.insert(result.written.begin(), s_.reader_name);
      if (!reader_.CloseWithStamp(now_)) {
        result.failure = std::string(kErrorWritingReader) + s_.reader_name;
      }
    }
    if (write_editor_) result.written.push_back(editor_name_);
    return result;
  }

 private:
  // Everything that can be known before the first byte changes; the whole
  // line that tells what stands in the way, or "".
  std::string Check() {
    if (!reader_runs_.empty()) {
      if (dos::Error e = reader_.Open(s_.reader_name); e != dos::Error::kNone) {
        return OpenFailure(kErrorWritingReader, s_.reader_name, e);
      }
      if (!reader_.file().StillAtItsName()) {
        return s_.reader_name + std::string(kReplacedMeanwhile) + std::string(kNothingWritten);
      }
    }
    if (!help_runs_.empty()) {
      const dos::Error e = help_.Open(help_name_, dos::File::Mode::kReadWrite);
      if (dos::IsRefusal(e)) return OpenFailure(kErrorWritingHelp, help_name_, e);
      if (std::string problem = keyboard::HelpFileProblem(s_.reader_name); !problem.empty()) {
        return problem + std::string(kNothingWritten);
      }
      if (e != dos::Error::kNone) return OpenFailure(kErrorWritingHelp, help_name_, e);
      // What the fields hold now, for the comparison under the lock.
      for (const auto& [position, bytes] : help_runs_) {
        help_at_check_.push_back(dos::ReadBytesAt(help_, position, bytes.size()));
      }
    }
    // A link to nothing takes a name too: it is refused, not written through.
    if (write_editor_ && dos::NameTaken(dos::ResolveName(editor_name_))) {
      dos::File editor;
      if (dos::Error e = editor.Open(editor_name_, dos::File::Mode::kReadWrite);
          e != dos::Error::kNone) {
        return OpenFailure(kErrorWriting, editor_name_, e);
      }
    }
    return {};
  }

  // The name of a file of which a place about to be replaced no longer holds
  // what was read (KW.EXE's areas at the start, KW.HLP's fields at the
  // check): another program wrote it meanwhile. "" when none did; under the
  // lock, none can from here to the commit.
  std::string ChangedMeanwhile() {
    if (!reader_runs_.empty() && !reader_.file().StillAtItsName()) return s_.reader_name;
    for (const auto& [position, bytes] : reader_runs_) {
      if (dos::ReadBytesAt(reader_.file(), position, bytes.size()) != OldBytesAt(position)) {
        return s_.reader_name;
      }
    }
    for (std::size_t i = 0; i < help_runs_.size(); ++i) {
      const auto& [position, bytes] = help_runs_[i];
      if (dos::ReadBytesAt(help_, position, bytes.size()) != help_at_check_[i]) return help_name_;
    }
    if (write_editor_) {
      std::optional<installer::ExternalEditorRecord> now;
      installer::ExternalEditorRecord record{};
      if (installer::ReadEditorRecord(editor_name_, record)) now = record;
      if (now != s_.before.editor) return editor_name_;
    }
    return {};
  }

  std::string FailureMessage(const dos::Transaction::Result& saved) {
    std::string message;
    if (!saved.journal_written) {
      const std::string journal = dos::JournalPathFor(dos::ResolveName(s_.reader_name));
      message = saved.failed == journal ? std::string(kErrorWriting) + dos::BaseNameOf(journal) +
                                              ": " + std::string(dos::ErrorText(saved.error))
                                        : std::string(kErrorReading) + saved.failed;
      return message + std::string(kNothingWritten);
    }
    if (saved.failed == help_.host_path()) {
      message = std::string(kErrorWritingHelp) + help_name_;
    } else if (saved.failed == reader_.file().host_path()) {
      message = std::string(kErrorWritingReader) + s_.reader_name;
    } else if (saved.failed == editor_name_ && dos::IsRefusal(saved.replace.error)) {
      // A link planted since the check: refused as it would have been there.
      // Everything already written is put back, so only a failure of that
      // needs more words.
      message = dos::FileErrorMessage(editor_name_, saved.replace.error);
      return saved.put_back ? message : message + std::string(kNotAllPutBack);
    } else if (saved.failed == editor_name_) {
      message =
          installer::SaveFailureMessage(std::string(kErrorWriting) + editor_name_, saved.replace);
    } else {
      message = std::string(kErrorWriting) + saved.failed + ": " +
                std::string(dos::ErrorText(saved.error));
    }
    return message + std::string(saved.put_back ? kOldBytesBack : kNotAllPutBack);
  }

  std::string OldBytesAt(std::int64_t position) const {
    const kwinfo::ReaderInfo& before = s_.before;
    if (position == before.main_position) return AsString(before.main);
    if (position == before.screen_position) return AsString(before.colours);
    const auto& list = before.keyboard_area.list;
    return std::string(list.begin(), list.begin() + before.keyboard_area.len);
  }

  const Settings& s_;
  std::time_t now_;
  std::string help_name_;
  std::string editor_name_;
  std::vector<std::pair<std::int64_t, std::string>> reader_runs_;
  std::vector<std::pair<std::int64_t, std::string>> help_runs_;
  std::vector<std::string> help_at_check_;  // the bytes each help run replaces, as Check read them
  bool write_editor_ = false;
  installer::ReaderFile reader_;
  dos::File help_;
};

}  // namespace

WriteResult WriteSettings(const Settings& settings, std::time_t now) {
  return SettingsWriter(settings, now).Run();
}

}  // namespace kwset
