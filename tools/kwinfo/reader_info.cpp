#include "tools/kwinfo/reader_info.h"

#include <array>

#include "installer/find_area.h"
#include "keyboard/area_search.h"
#include "keyboard/keyboard_area.h"
#include "platform/dos/file.h"
#include "platform/dos/name_resolution.h"

namespace kwinfo {

namespace {

// Reads one of the areas that kwqinst finds from the end of the file.
std::string ReadBackwardArea(dos::File& file, std::string_view id, std::span<std::uint8_t> record,
                             std::int64_t& position) {
  const std::string key = installer::SearchKey(id);
  std::optional<std::int64_t> at = installer::FindAreaBackward(file, key);
  if (!at) return "ID string (" + std::string(id) + ") not found";
  dos::Error error = dos::Error::kNone;
  position = *at + static_cast<std::int64_t>(key.size());
  if (file.Seek(position) != dos::Error::kNone ||
      file.Read(record.data(), record.size(), &error) != record.size()) {
    return "the area after " + std::string(id) + " is cut short by the end of the file";
  }
  return {};
}

std::string ReadKeys(dos::File& file, ReaderInfo& info) {
  keyboard::AreaSearch search;
  search.Reset();
  std::array<std::uint8_t, keyboard::kAreaReadLength> bytes{};
  keyboard::AreaSearch::Result found = search.Find(file, keyboard::kKeyboardAreaId, bytes);
  switch (found.status) {
    case keyboard::AreaSearch::Status::kFound: break;
    case keyboard::AreaSearch::Status::kAbsent:
      return "Unable to locate keyboard installation area";
    case keyboard::AreaSearch::Status::kSeekError:
    case keyboard::AreaSearch::Status::kReadError:
      return "the keyboard installation area is cut short by the end of the file";
  }
  keyboard::KeyboardArea& area = info.keyboard_area;
  keyboard::AreaCheck check = keyboard::ParseKeyboardArea(found.position, bytes, area);
  if (!check.note.empty()) {
    return "the keyboard command list claims " + std::to_string(area.len) +
           " bytes, more than the 2048 it may have";
  }
  if (!check.message.empty()) return check.message;
  keyboard::InitialiseTable(info.keys);
  info.dropped = keyboard::LoadTable(info.keys, area.list);
  return {};
}

void ReadEditor(std::string_view reader, ReaderInfo& info) {
  const std::string name = installer::EditorConfigName(reader);
  const std::string host = dos::ResolveName(name);
  if (!dos::PathExists(host)) return;
  installer::ExternalEditorRecord record{};
  if (dos::IsDirectory(host) || !installer::ReadEditorRecord(name, record)) {
    info.editor_problem = name + " cannot be read or is shorter than " +
                          std::to_string(installer::kEditorRecordSize) + " bytes";
    return;
  }
  info.editor = record;
}

}  // namespace

std::string ReadReaderInfo(std::string_view name, ReaderInfo& info) {
  dos::File file;
  if (dos::Error e = file.Open(name, dos::File::Mode::kRead); e != dos::Error::kNone) {
    return std::string(dos::ErrorText(e));
  }
  if (std::string problem =
          ReadBackwardArea(file, installer::kMainAreaId, info.main, info.main_position);
      !problem.empty()) {
    return problem;
  }
  if (std::string problem =
          ReadBackwardArea(file, installer::kScreenAreaId, info.colours, info.screen_position);
      !problem.empty()) {
    return problem;
  }
  if (std::string problem = ReadKeys(file, info); !problem.empty()) return problem;
  ReadEditor(name, info);
  return {};
}

}  // namespace kwinfo
