/*
 * Reads the command line of the sample writer, refuses a folder that already holds sample files
 * unless forced, and has the installation written. The whole command line is checked before the
 * folder is looked at, so wrong usage gives status 2 and writes nothing. The parsed options go to
 * both the search for existing files and the writer, so the two work from the same choice.
 */
#include "programs/kwsample/kwsample_run.h"

#include <string_view>

#include "platform/cli/standard_option.h"
#include "platform/cli/version_line.h"
#include "platform/dos/visible_text.h"
#include "sample/sample_reader.h"

namespace sample {
namespace {

constexpr std::string_view kUsage =
    "usage: kwsample [--unconfigured] [--no-config] [--force] [--] DIR\n"
    "       kwsample --help | --version\n"
    "\n"
    "Writes a sample Quillpost reader installation into DIR: KW.EXE with its\n"
    "main, screen and keyboard installation areas, KW.HLP, KWTAG.TXT, an ANSI\n"
    "message SAMPLE.MSG and KWMAIN.CFG. A folder that holds any of these\n"
    "files already (in any case) is left alone unless --force is given.\n"
    "\n"
    "  --unconfigured  a reader that was never set up (Work path and Support\n"
    "                  path empty)\n"
    "  --no-config     leave KWMAIN.CFG out\n"
    "  --force         replace the files that are there\n"
    "  --help, -h, /?  show this text\n"
    "  --version       show the version\n"
    "  --              the next argument is DIR, even when it begins with \"-\"\n";

// The separator goes before every name but the first: "KW.EXE" and "KW.HLP" give "KW.EXE, KW.HLP".
std::string Listed(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return list;
}

}  // namespace

int RunKwsample(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  switch (cli::FindStandardOption(args)) {
    case cli::StandardOption::kHelp: out << kUsage; return 0;
    case cli::StandardOption::kVersion: out << cli::VersionText("kwsample"); return 0;
    case cli::StandardOption::kNone: break;
  }
  InstallationOptions options;
  bool force = false;
  bool options_done = false;
  std::string dir;
  for (const std::string& arg : args) {
    // After "--" every argument is taken as DIR, whatever it starts with.
    if (!options_done) {
      if (arg == "--") {
        options_done = true;
        continue;
      }
      if (arg == "-h" || arg == "/?") {
        out << kUsage;
        return 0;
      }
      if (arg == "--unconfigured") {
        options.reader.configured = false;
        continue;
      }
      if (arg == "--no-config") {
        options.with_config_file = false;
        continue;
      }
      if (arg == "--force") {
        force = true;
        continue;
      }
      // A lone "-" is refused here too; it has no special meaning as DIR.
      if (!arg.empty() && arg[0] == '-') {
        err << "kwsample: unknown option " << dos::VisibleText(arg) << "\n" << kUsage;
        return 2;
      }
    }
    // An empty dir means that none was named yet, so an empty argument must be refused; otherwise
    // a second DIR could follow it unnoticed.
    if (arg.empty() || !dir.empty()) {
      err << "kwsample: " << (arg.empty() ? "an empty DIR" : "more than one DIR") << "\n" << kUsage;
      return 2;
    }
    dir = arg;
  }
  if (dir.empty()) {
    err << "kwsample: no DIR named\n" << kUsage;
    return 2;
  }
  // The search runs with --force as well, but its result then stops nothing.
  if (std::vector<std::string> there = ExistingSampleFiles(dir, options);
      !there.empty() && !force) {
    err << "kwsample: " << dos::VisibleText(dir) << " holds " << dos::VisibleText(Listed(there))
        << " already; nothing written (--force replaces them)\n";
    return 1;
  }
  // The writer returns its error as text; an empty string means success.
  if (std::string error = WriteSampleInstallation(dir, options); !error.empty()) {
    err << "kwsample: " << dos::VisibleText(error) << '\n';
    return 1;
  }
  out << "Sample reader installation written to " << dir << '\n';
  return 0;
}

}  // namespace sample
