#include "installer/help/help_setup.h"

#include "platform/dos/error.h"
#include "platform/dos/locate_file.h"
#include "platform/dos/name_resolution.h"
#include "platform/dos/program_exit.h"

#ifndef QP_HELP_DATA_DIR
#define QP_HELP_DATA_DIR ""
#endif
#ifndef QP_HELP_DATA_FROM_BIN
#define QP_HELP_DATA_FROM_BIN ""
#endif

namespace installer {
namespace {

constexpr std::string_view kNotFound = "Help file KWQINST.HLP not found";
constexpr std::string_view kInvalidFormat = "Help file has invalid format";
constexpr std::string_view kNoMemory = "Insufficient memory";
constexpr std::string_view kOtherFailure = "Help initialization error ";

// The help file's own name, or empty when no file (a directory does not count)
// answers to it.
std::string Present(const std::string& name) {
  std::string host = dos::ResolveName(name);
  if (!dos::PathExists(host) || dos::IsDirectory(host)) return {};
  return host;
}

}  // namespace

HelpSearchPlaces ProcessHelpPlaces() {
  return {.own_directory = dos::ProcessSearchPlaces().own_directory,
          .data_directory = QP_HELP_DATA_DIR};
}

std::string_view DataDirectoryFromBin() { return QP_HELP_DATA_FROM_BIN; }

std::string FindInstallerHelp(const HelpSearchPlaces& places) {
  std::string name(kHelpFileName);
  if (std::string found = Present(name); !found.empty()) return found;
  const std::string tree_data = places.own_directory.empty() || DataDirectoryFromBin().empty()
                                    ? std::string()
                                    : dos::JoinPath(places.own_directory, DataDirectoryFromBin());
  for (const std::string* directory : {&places.own_directory, &tree_data, &places.data_directory}) {
    if (directory->empty()) continue;
    if (std::string found = Present(dos::JoinPath(*directory, name)); !found.empty()) {
      return found;
    }
  }
  return name;
}

std::string HelpStartupMessage(int status) {
  // The file layer reports DOS errors with an offset; the messages go by the
  // DOS code underneath.
  const int code =
      status >= toolkit::kHelpFileErrorBase ? status - toolkit::kHelpFileErrorBase : status;
  if (code == static_cast<int>(dos::Error::kFileNotFound)) return std::string(kNotFound);
  if (code == toolkit::kHelpInvalidFormat) return std::string(kInvalidFormat);
  if (code == static_cast<int>(dos::Error::kOutOfMemory)) return std::string(kNoMemory);
  return std::string(kOtherFailure) + std::to_string(status);
}

void OpenInstallerHelp(pc::Pc& pc, toolkit::HelpFile& file, const HelpSearchPlaces& places) {
  const int status = file.Open(FindInstallerHelp(places));
  if (status == 0) return;
  pc.console.WriteLine(HelpStartupMessage(status));
  throw dos::ProgramExit{1};
}

void OpenInstallerHelp(pc::Pc& pc, toolkit::HelpFile& file) {
  OpenInstallerHelp(pc, file, ProcessHelpPlaces());
}

}  // namespace installer
