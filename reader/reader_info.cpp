/*
 * Reads a reader executable into a ReaderInfo. One sweep finds the three ID strings, then the
 * record behind each is read, and last the editor setup beside the executable. The helpers for the
 * areas return "" or the reason for failing, and ReadReaderInfo puts the file name in front and
 * stops at the first reason. RecoverInterruptedSave has to be called before ReadReaderInfo, so
 * that a half-finished save is not what gets read.
 */
#include "reader/reader_info.h"

#include <array>

#include "platform/dos/file.h"
#include "platform/dos/journal.h"
#include "platform/dos/name_resolution.h"
#include "platform/dos/save_name.h"
#include "platform/dos/visible_text.h"
#include "reader/find_area.h"
#include "reader/keyboard_area.h"

namespace kwinfo {

namespace {

// True when the bytes from `at` on fill the whole record.
bool ReadAfter(dos::File& file, std::int64_t at, std::span<std::uint8_t> record) {
  dos::Error error = dos::Error::kNone;
  return file.Seek(at) == dos::Error::kNone &&
         file.Read(record.data(), record.size(), &error) == record.size() &&
         error == dos::Error::kNone;
}

// One of the areas that kwqinst finds from the end of the file, found at `at`.
std::string ReadBackwardArea(dos::File& file, std::string_view id, std::optional<std::int64_t> at,
                             std::span<std::uint8_t> record, std::int64_t& position) {
  if (!at) return "ID string (" + std::string(id) + ") not found";
  // The record starts right behind the ID, so the length added is that of the key searched for,
  // not of the bare ID. The position is set before the read and stays set when the read fails.
  position = *at + static_cast<std::int64_t>(installer::SearchKey(id).size());
  if (!ReadAfter(file, position, record)) {
    return "the area after " + std::string(id) + " is cut short by the end of the file";
  }
  return {};
}

// Unlike the other two areas, this one is parsed: the raw bytes become a KeyboardArea, and its
// list then fills the command table.
std::string ReadKeys(dos::File& file, std::optional<std::int64_t> at, bool read_failed,
                     ReaderInfo& info) {
  constexpr std::string_view kCutShort =
      "the keyboard installation area is cut short by the end of the file";
  // No match after a failed read does not prove that the area is absent, so that case is reported
  // as cut short.
  if (!at)
    return read_failed ? std::string(kCutShort) : "Unable to locate keyboard installation area";
  std::array<std::uint8_t, keyboard::kAreaReadLength> bytes{};
  const std::int64_t position = *at + static_cast<std::int64_t>(keyboard::kKeyboardAreaId.size());
  if (!ReadAfter(file, position, bytes)) return std::string(kCutShort);
  keyboard::KeyboardArea& area = info.keyboard_area;
  keyboard::AreaCheck check = keyboard::ParseKeyboardArea(position, bytes, area);
  // Tested before the message, so that a list that is too long is reported with the length it
  // claims.
  if (!check.note.empty()) {
    return "the keyboard command list claims " + std::to_string(area.len) +
           " bytes, more than the 2048 it may have";
  }
  if (!check.message.empty()) return check.message;
  // Has to come before LoadTable, which adds the file's definitions to the prepared table and
  // returns those it had no place for.
  keyboard::InitialiseTable(info.keys);
  info.dropped = keyboard::LoadTable(info.keys, area.list);
  return {};
}

void ReadEditor(std::string_view reader, ReaderInfo& info) {
  const std::string name = installer::EditorConfigName(reader);
  const std::string host = dos::ResolveName(name);
  // A save of it killed at its rename left a name beside it.
  dos::RemoveStaleSaveNames(host);
  // Having no setup file is normal: both editor and editor_problem stay empty.
  if (!dos::PathExists(host)) return;
  // One refused on purpose (a FIFO, a planted link) says so.
  dos::File probe;
  // Only refusals are reported here. Any other failure to open falls through to ReadEditorRecord,
  // which fails in its turn and gives the general message.
  if (const dos::Error e = probe.Open(name, dos::File::Mode::kRead); dos::IsRefusal(e)) {
    info.editor_problem = dos::FileErrorMessage(name, e);
    return;
  }
  probe.Close();
  // Read into a local first, so that info.editor is set only from a complete record.
  installer::ExternalEditorRecord record{};
  if (!installer::ReadEditorRecord(name, record)) {
    info.editor_problem = dos::VisibleText(name) + " cannot be read or is shorter than " +
                          std::to_string(installer::kEditorRecordSize) + " bytes";
    return;
  }
  info.editor = record;
}

}  // namespace

std::string ReadReaderInfo(std::string_view name, ReaderInfo& info) {
  dos::File file;
  if (dos::Error e = file.Open(name, dos::File::Mode::kRead); e != dos::Error::kNone) {
    return dos::FileErrorMessage(name, e);
  }
  const std::string named = dos::VisibleText(name) + ": ";
  // The three areas in one reading of the file: the two that kwqinst finds
  // from the end, and the keyboard area, which its installer finds from the
  // start.
  const std::string main_key = installer::SearchKey(installer::kMainAreaId);
  const std::string screen_key = installer::SearchKey(installer::kScreenAreaId);
  // The order here fixes the indexes into found.at below: 0 is the main area, 1 the screen area
  // and 2 the keyboard area.
  const installer::SweepKey keys[] = {
      {main_key}, {screen_key}, {keyboard::kKeyboardAreaId, installer::Pick::kFirstInFile}};
  installer::SweepResult found = installer::SweepForKeys(file, keys);
  // A later failure leaves info partly filled, for example with main set but no keys, so it is to
  // be used only after "" was returned.
  if (std::string problem = ReadBackwardArea(file, installer::kMainAreaId, found.at[0], info.main,
                                             info.main_position);
      !problem.empty()) {
    return named + problem;
  }
  if (std::string problem = ReadBackwardArea(file, installer::kScreenAreaId, found.at[1],
                                             info.colours, info.screen_position);
      !problem.empty()) {
    return named + problem;
  }
  if (std::string problem = ReadKeys(file, found.at[2], found.read_failed, info);
      !problem.empty()) {
    return named + problem;
  }
  // A problem with the editor setup does not fail the whole read; it is left in
  // info.editor_problem and "" is still returned.
  ReadEditor(name, info);
  return {};
}

std::string FolderGivenProblem(std::string_view name) {
  if (!dos::IsDirectory(dos::ResolveName(std::string(name)))) return {};
  return std::string(name) + " is a directory";
}

bool RecoverInterruptedSave(std::string_view name, std::string_view program, std::ostream& err) {
  const dos::Recovery recovery = dos::RecoverInterruptedSave(dos::ResolveName(name));
  if (!recovery.note.empty()) err << program << ": " << recovery.note << "\n";
  // Any outcome but kFailed lets the caller go on, whether or not there was a note.
  return recovery.outcome != dos::Recovery::Outcome::kFailed;
}

}  // namespace kwinfo
