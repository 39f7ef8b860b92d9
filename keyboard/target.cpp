#include "keyboard/target.h"

#include "keyboard/fatal_exit.h"
#include "platform/dos/host_text.h"
#include "reader/line_text.h"

namespace keyboard {

namespace {
// The banner shows this much of the name; the file itself is always opened
// under its whole name, however deep its folder.
constexpr std::size_t kShownNameLength = 64;
}  // namespace

bool CanOpen(std::string_view name, dos::File& file) {
  return file.Open(name, dos::File::Mode::kReadWrite) == dos::Error::kNone;
}

void Target::OpenTarget(std::string_view name, std::string_view version) {
  pc::Console& console = layer_.pc().console;
  layer_.SetConsoleColour(layer_.attributes().frame);
  layer_.ClearScreen();
  name_ = std::string(name);
  console.WriteLine();
  console.WriteLine(std::string(CutText(dos::ShownName(name_), kShownNameLength)) +
                    " Installation Program Version " + std::string(version));
  console.WriteLine();
  if (!CanOpen(name_, file_))
    FatalExit(layer_, "Executable file " + dos::ShownName(name_) + " not found");
  search_.Reset();
}

std::int64_t Target::FindArea(std::string_view id, std::span<std::uint8_t> destination) {
  AreaSearch::Result result = search_.Find(file_, id, destination);
  switch (result.status) {
    case AreaSearch::Status::kFound: return result.position;
    case AreaSearch::Status::kAbsent: return 0;
    case AreaSearch::Status::kSeekError:
      FatalExit(layer_, "Seek error while reading from " + dos::ShownName(name_));
    case AreaSearch::Status::kReadError:
      FatalExit(layer_, "I/O error reading from " + dos::ShownName(name_));
  }
  return 0;
}

bool Target::WriteAt(std::int64_t position, std::span<const std::uint8_t> source) {
  if (file_.Seek(position) != dos::Error::kNone) {
    FatalExit(layer_, "Seek error while writing to " + dos::ShownName(name_));
  }
  return file_.Write(source.data(), source.size()) == source.size();
}

void Target::CloseTarget() {
  file_.Close();
  layer_.ResetScreen();
}

}  // namespace keyboard
