#include "tagutil/quipper.h"

#include "platform/cli/standard_option.h"
#include "platform/cli/version_line.h"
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
  // --version is answered before the DOS rules, which would take it for an
  // unknown switch; --help keeps giving the usage, as every unknown switch does.
  if (cli::FindStandardOption(args) == cli::StandardOption::kVersion) {
    console << cli::VersionText("quipper");
    console.flush();
    return;
  }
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
