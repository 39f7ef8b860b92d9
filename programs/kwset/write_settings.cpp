#include "programs/kwset/write_settings.h"

#include <array>
#include <optional>

#include "platform/dos/file.h"
#include "platform/dos/file_patch.h"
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
constexpr std::string_view kChangedMeanwhile =
    " changed while kwset ran (its areas no longer hold what was read)";
constexpr std::string_view kReplacedMeanwhile = " was replaced while kwset ran";

template <typename Bytes>
std::string AsString(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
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
      result.failure = problem + std::string(kNothingWritten);
      return result;
    }
    dos::FilePatch help_patch(help_);
    dos::FilePatch reader_patch(reader_.file());
    if (!help_runs_.empty() && !help_patch.WriteAll(help_runs_)) {
      help_patch.PutBack();
      result.failure = std::string(kErrorWritingHelp) + help_name_ + std::string(kOldBytesBack);
      return result;
    }
    if (!reader_runs_.empty() && !reader_patch.WriteAll(reader_runs_)) {
      reader_patch.PutBack();
      help_patch.PutBack();
      result.failure =
          std::string(kErrorWritingReader) + s_.reader_name + std::string(kOldBytesBack);
      return result;
    }
    if (write_editor_) {
      const dos::SaveResult saved = installer::WriteEditorRecord(editor_name_, *s_.after.editor);
      if (!saved.ok()) {
        // KW.EXE and KW.HLP go back to what they were, so that nothing of
        // the configuration is half applied.
        reader_patch.PutBack();
        help_patch.PutBack();
        result.failure =
            installer::SaveFailureMessage(std::string(kErrorWriting) + editor_name_, saved) +
            (reader_patch.empty() && help_patch.empty() ? "" : "; KW.EXE and KW.HLP are put back");
        return result;
      }
    }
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
  // Everything that can be known before the first byte changes.
  std::string Check() {
    if (!reader_runs_.empty()) {
      if (dos::Error e = reader_.Open(s_.reader_name); e != dos::Error::kNone) {
        return std::string(kErrorWritingReader) + s_.reader_name + ": " +
               std::string(dos::ErrorText(e));
      }
      // The file must still be the one that was read and checked.
      for (const auto& [position, bytes] : reader_runs_) {
        if (dos::ReadBytesAt(reader_.file(), position, bytes.size()) != OldBytesAt(position)) {
          return s_.reader_name + std::string(kChangedMeanwhile);
        }
      }
      if (!reader_.file().StillAtItsName()) return s_.reader_name + std::string(kReplacedMeanwhile);
    }
    if (!help_runs_.empty()) {
      if (std::string problem = keyboard::HelpFileProblem(s_.reader_name); !problem.empty()) {
        return problem;
      }
      if (dos::Error e = help_.Open(help_name_, dos::File::Mode::kReadWrite);
          e != dos::Error::kNone) {
        return std::string(kErrorWritingHelp) + help_name_ + ": " + std::string(dos::ErrorText(e));
      }
    }
    if (write_editor_ && dos::PathExists(dos::ResolveName(editor_name_))) {
      dos::File editor;
      if (dos::Error e = editor.Open(editor_name_, dos::File::Mode::kReadWrite);
          e != dos::Error::kNone) {
        return std::string(kErrorWriting) + editor_name_ + ": " + std::string(dos::ErrorText(e));
      }
    }
    return {};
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
  bool write_editor_ = false;
  installer::ReaderFile reader_;
  dos::File help_;
};

}  // namespace

WriteResult WriteSettings(const Settings& settings, std::time_t now) {
  return SettingsWriter(settings, now).Run();
}

}  // namespace kwset
