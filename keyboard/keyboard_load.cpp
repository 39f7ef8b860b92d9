#include "keyboard/keyboard_load.h"

#include <array>

#include "keyboard/fatal_exit.h"
#include "platform/dos/file.h"
#include "reader/help_update.h"

namespace keyboard {

namespace {
constexpr std::string_view kNotFound = "Unable to locate keyboard installation area";
constexpr std::string_view kWriteFailed = "Error writing to keyboard installation area";
constexpr std::string_view kWarning = "Warning: more than 2 definitions for command ";
}  // namespace

KeyboardArea ReadKeyboardArea(Target& target) {
  std::array<std::uint8_t, kAreaReadLength> bytes{};
  std::int64_t after_id = target.FindArea(kKeyboardAreaId, bytes);
  if (after_id == 0) FatalExit(target.layer(), kNotFound);
  KeyboardArea area;
  AreaCheck check = ParseKeyboardArea(after_id, bytes, area);
  if (!check.message.empty()) {
    if (check.note.empty()) FatalExit(target.layer(), check.message);
    FatalExit(target.layer(), check.message, {check.note});
  }
  return area;
}

void WarnExtraDefinitions(ScreenLayer& layer, const CommandTable& table,
                          const std::vector<DroppedEntry>& dropped) {
  const std::uint8_t normal = layer.attributes().normal;
  for (const DroppedEntry& entry : dropped) {
    layer.ClearToEndOfRow(1, 1, normal);
    layer.FastWrite(std::string(kWarning) + table[entry.code].name, 1, 1, normal);
  }
}

LoadedKeyboard LoadKeyboard(Target& target) {
  LoadedKeyboard loaded;
  loaded.area = ReadKeyboardArea(target);
  InitialiseTable(loaded.table);
  WarnExtraDefinitions(target.layer(), loaded.table, LoadTable(loaded.table, loaded.area.list));
  loaded.restore = loaded.table;
  if (std::string help;
      dos::ReadWholeFile(HelpFileName(target.name()), help) == dos::Error::kNone) {
    loaded.help_at_start = std::move(help);
  }
  return loaded;
}

void WriteKeyboardArea(Target& target, const KeyboardArea& area, const CommandTable& table) {
  if (std::string problem = ListFitProblem(table, area.len); !problem.empty()) {
    FatalExit(target.layer(), problem);
  }
  ListBuffer list = SerializeTable(table);
  if (!target.WriteAt(area.list_position, std::span<const std::uint8_t>(list.data(), area.len))) {
    FatalExit(target.layer(), kWriteFailed);
  }
}

}  // namespace keyboard
