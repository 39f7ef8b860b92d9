#include "keyboard/help_file_update.h"

#include <string>

#include "keyboard/fatal_exit.h"
#include "keyboard/target.h"
#include "platform/dos/file.h"
#include "platform/dos/host_text.h"
#include "reader/help_update.h"

namespace keyboard {

namespace {

constexpr std::string_view kNotFound = " help file not found";
constexpr std::string_view kUpdating = "Updating Help file...";
constexpr std::string_view kWriteFailed = "Error writing help file";
constexpr std::string_view kCloseFailed = "Error closing indexed help file";

void WriteField(ScreenLayer& layer, dos::File& file, std::uint32_t offset, const HelpField& field) {
  if (file.Seek(offset) != dos::Error::kNone ||
      file.Write(field.data(), field.size()) != field.size()) {
    FatalExit(layer, kWriteFailed);
  }
}

}  // namespace

void UpdateHelpFile(ScreenLayer& layer, std::string_view executable, const CommandTable& table) {
  const std::string name = HelpFileName(executable);
  // Checked before the executable was written too; this meets only a file
  // changed in the moment between.
  if (std::string problem = HelpFileProblem(executable); !problem.empty()) {
    FatalExit(layer, problem);
  }
  dos::File file;
  if (!CanOpen(name, file)) FatalExit(layer, dos::ShownName(name) + std::string(kNotFound));

  const std::uint8_t normal = layer.attributes().normal;
  layer.ClearToEndOfRow(1, 1, normal);
  layer.FastWrite(kUpdating, 1, 1, normal);

  for (const HelpFieldWrite& write : HelpFieldWrites(table)) {
    WriteField(layer, file, write.offset, write.field);
  }
  if (file.Close() != dos::Error::kNone) FatalExit(layer, kCloseFailed);
}

}  // namespace keyboard
