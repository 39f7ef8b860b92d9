#include "tagutil/quipper.h"

#include "platform/dos/file.h"
#include "tagutil/command_line.h"
#include "tagutil/conversion.h"

namespace tagutil {
namespace {

bool CanOpen(std::string_view name) {
  dos::File file;
  return file.Open(name, dos::File::Mode::kRead) == dos::Error::kNone;
}

}  // namespace

void RunQuipper(const std::vector<std::string>& args, std::ostream& console) {
  CommandLine line = ParseCommandLine(args, args.empty() && CanOpen(kDefaultTextFile));
  switch (line.action) {
    case Action::kUsage:
      console << UsageText();
      console.flush();
      return;
    case Action::kConvert: ConvertToTags(line.input, line.output, console); return;
    case Action::kExtract: ExtractTags(line.input, line.output, console); return;
  }
}

}  // namespace tagutil
