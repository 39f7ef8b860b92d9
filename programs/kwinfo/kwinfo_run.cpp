/*
 * Parses the command line, reads one reader executable and prints its settings, its path checks or
 * its drive map. The arguments are settled first, so wrong usage ends with status 2 before any
 * file is touched. An interrupted save is then dealt with before the reader is read, and the drive
 * map is built from what was read. The path checks need that map and the reader's folder, which
 * the same call fills in.
 */
#include "programs/kwinfo/kwinfo_run.h"

#include <string>

#include "platform/cli/standard_option.h"
#include "platform/cli/version_line.h"
#include "platform/dos/visible_text.h"
#include "programs/kwinfo/paths_check.h"
#include "reader/path_report.h"
#include "reader/reader_info.h"
#include "reader/report.h"

namespace kwinfo {

namespace {

constexpr std::string_view kDefaultReader = "KW.EXE";

constexpr std::string_view kHelp =
    "Usage: kwinfo [--codepage 437] [--] [KW.EXE]\n"
    "       kwinfo [--codepage 437] --check [--] [KW.EXE]\n"
    "       kwinfo [--codepage 437] --drives [--] [KW.EXE]\n"
    "       kwinfo --help | --version\n"
    "\n"
    "Shows what a Quillpost reader executable holds, without changing it:\n"
    "  - the main options, with their labels and values as kwqinst's option\n"
    "    screens show them;\n"
    "  - the colour roles of the monochrome and of the colour table, in hex;\n"
    "  - the key assignments (command, primary key, secondary key) in the order\n"
    "    of kwqinst's keyboard editor, then keys it does not offer;\n"
    "  - the external editor setup, when KWEXTED.CFG lies beside KW.EXE;\n"
    "  - where each configured folder and program lies on this machine, and\n"
    "    whether it is there (\"found\", \"missing\", \"drive not mapped\").\n"
    "\n"
    "The reader's DOS paths are found through its drive letters: QP_DRIVES\n"
    "(\"C=/home/u/dos;D=/media/cd\"), else the mount lines of a DOSBox\n"
    "configuration in your home, else where KW.EXE lies against its support\n"
    "path (KW.EXE in /x/y/KW with support path C:\\KW\\ makes C: /x/y).\n"
    "--drives prints that map; --check prints only the paths and exits 1 when\n"
    "a configured folder or program is missing or on an unmapped drive.\n"
    "\n"
    "Without a name, KW.EXE in the current directory is read; names are matched\n"
    "without regard to case, as DOS does. The output is plain text that stays the\n"
    "same for the same configuration, so two installations compare with diff:\n"
    "  kwinfo old/KW.EXE > old.txt && kwinfo new/KW.EXE > new.txt && diff old.txt new.txt\n"
    "Texts are written in the locale's character set, with ASCII look-alikes for\n"
    "the characters it lacks (on Windows: Unicode on the console, UTF-8 with CR LF\n"
    "line ends into a file or pipe). A name that begins with \"-\" follows \"--\".\n"
    "\n"
    "  --codepage 437  the texts as code page 437 bytes, as the DOS programs\n"
    "                  wrote them (a console shows Unicode whatever is asked)\n"
    "\n"
    "Exit status: 0 when shown, 1 when the file or one of its installation areas\n"
    "is missing or damaged (and, with --check, when a path is not there), 2 for\n"
    "wrong usage.\n";

constexpr std::string_view kUsage =
    "usage: kwinfo [--codepage 437] [--check | --drives] [--] [KW.EXE]  (kwinfo --help explains)";

// What is printed besides the areas' settings.
enum class Show { kReport, kCheck, kDrives };

// The one code page that --codepage names.
constexpr std::string_view kCodePage = "437";

}  // namespace

int RunKwinfo(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
              const dos::LocaleText& text, const dos::LocaleText* cp437) {
  // The standard options are looked for in the whole argument list first, so they win over a usage
  // error elsewhere on the line.
  switch (cli::FindStandardOption(args)) {
    case cli::StandardOption::kHelp: out << kHelp; return 0;
    case cli::StandardOption::kVersion: out << cli::VersionText("kwinfo"); return 0;
    case cli::StandardOption::kNone: break;
  }
  std::string_view name = kDefaultReader;
  bool named = false;
  bool options_done = false;
  bool codepage = false;
  Show show = Show::kReport;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // Accepted once and only before the file name. A second --check or --drives falls through to
    // the unknown-option error, and one after the name counts as a second file.
    if (!options_done && !named && show == Show::kReport &&
        (arg == "--check" || arg == "--drives")) {
      show = arg == "--check" ? Show::kCheck : Show::kDrives;
      continue;
    }
    if (!options_done && arg == "--") {
      options_done = true;
      continue;
    }
    // Unlike --check, this may also follow the file name, and may be repeated.
    if (!options_done && (arg == "--codepage" || arg.starts_with("--codepage="))) {
      std::string_view value;
      if (arg != "--codepage") {
        // In "--codepage=437" the '=' is at index 10, so the value starts at 11 and is "437".
        value = arg.substr(arg.find('=') + 1);
      } else if (i + 1 < args.size()) {
        // The value is the next argument, skipped by the increment. When --codepage comes last,
        // value stays empty and is refused below without the ", not ..." part.
        value = args[++i];
      }
      if (value != kCodePage) {
        err << "kwinfo: --codepage takes 437"
            << (value.empty() ? std::string() : ", not " + std::string(value)) << "\n"
            << kUsage << "\n";
        return 2;
      }
      codepage = true;
      continue;
    }
    // Seen only when the loop gets here, so a wrong argument before -h is reported instead of the
    // help.
    if (!options_done && arg == "-h") {
      out << kHelp;
      return 0;
    }
    // A lone "-" has size 1 and passes as a file name. After "--" the dash test is off, but a
    // second name is still refused.
    if ((!options_done && arg.size() > 1 && arg.front() == '-') || named) {
      err << "kwinfo: "
          << (named ? "more than one file named" : "unknown option " + dos::VisibleText(arg))
          << "\n"
          << kUsage << "\n";
      return 2;
    }
    name = arg;
    named = true;
  }
  // These helpers return their message as a string; an empty one means there is nothing to report.
  if (std::string folder = FolderGivenProblem(name); !folder.empty()) {
    err << "kwinfo: " << folder << "\n";
    return 1;
  }
  if (!RecoverInterruptedSave(name, "kwinfo", err)) return 1;
  ReaderInfo info;
  if (std::string problem = ReadReaderInfo(name, info); !problem.empty()) {
    err << "kwinfo: " << problem << "\n";
    return 1;
  }
  // A problem with the editor setup is only a warning: the rest is still shown and the exit status
  // does not change.
  if (!info.editor_problem.empty()) {
    err << "kwinfo: " << info.editor_problem << "; the external editor setup is left out\n";
  }
  static const dos::LocaleText kCp437 = dos::LocaleText::CodePage437();
  // Without --codepage the locale's text is used; with it the caller's cp437, or the built-in
  // table when the caller passed null.
  const dos::LocaleText& shown = !codepage ? text : cp437 != nullptr ? *cp437 : kCp437;
  std::string reader_folder;
  const dos::DriveMap drives = ReaderDriveMap(name, info, reader_folder);
  if (show == Show::kDrives) {
    out << FormatDrives(drives, shown);
    return out.good() ? 0 : 1;
  }
  const std::vector<PathCheck> paths = CheckPaths(info, drives, reader_folder);
  if (show == Show::kCheck) {
    // Only the paths, without the blank line that separates them in the report.
    std::string section = FormatPaths(paths, shown);
    // substr(1) needs a section of at least one character; on an empty string it would throw.
    out << section.substr(1);
    // Status 1 stands for a failed write as well as for a path that is not there, so scripts can
    // test --check by its status alone.
    return out.good() && !AnyProblem(paths) ? 0 : 1;
  }
  // In the full report path problems are only printed; they do not affect the status.
  out << FormatReport(info, shown) << FormatPaths(paths, shown);
  return out.good() ? 0 : 1;
}

}  // namespace kwinfo
