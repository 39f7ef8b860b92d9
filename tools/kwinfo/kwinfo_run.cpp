#include "tools/kwinfo/kwinfo_run.h"

#include <string>

#include "platform/cli/standard_option.h"
#include "platform/cli/version_line.h"
#include "tools/kwinfo/reader_info.h"
#include "tools/kwinfo/report.h"

namespace kwinfo {

namespace {

constexpr std::string_view kDefaultReader = "KW.EXE";

constexpr std::string_view kHelp =
    "Usage: kwinfo [--] [KW.EXE]\n"
    "       kwinfo --help | --version\n"
    "\n"
    "Shows what a Quillpost reader executable holds, without changing it:\n"
    "  - the main options, with their labels and values as kwqinst's option\n"
    "    screens show them;\n"
    "  - the colour roles of the monochrome and of the colour table, in hex;\n"
    "  - the key assignments (command, primary key, secondary key) in the order\n"
    "    of kwqinst's keyboard editor, then keys it does not offer;\n"
    "  - the external editor setup, when KWEXTED.CFG lies beside KW.EXE.\n"
    "\n"
    "Without a name, KW.EXE in the current directory is read; names are matched\n"
    "without regard to case, as DOS does. The output is plain text that stays the\n"
    "same for the same configuration, so two installations compare with diff:\n"
    "  kwinfo old/KW.EXE > old.txt && kwinfo new/KW.EXE > new.txt && diff old.txt new.txt\n"
    "Texts are written in the locale's character set, with ASCII look-alikes for\n"
    "the characters it lacks. A name that begins with \"-\" follows \"--\".\n"
    "\n"
    "Exit status: 0 when shown, 1 when the file or one of its installation areas\n"
    "is missing or damaged, 2 for wrong usage.\n";

constexpr std::string_view kUsage = "usage: kwinfo [--] [KW.EXE]  (kwinfo --help explains)";

}  // namespace

int RunKwinfo(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
              const dos::LocaleText& text) {
  switch (cli::FindStandardOption(args)) {
    case cli::StandardOption::kHelp: out << kHelp; return 0;
    case cli::StandardOption::kVersion: out << cli::VersionText("kwinfo"); return 0;
    case cli::StandardOption::kNone: break;
  }
  std::string_view name = kDefaultReader;
  bool named = false;
  bool options_done = false;
  for (std::string_view arg : args) {
    if (!options_done && arg == "--") {
      options_done = true;
      continue;
    }
    if (!options_done && arg == "-h") {
      out << kHelp;
      return 0;
    }
    if ((!options_done && arg.size() > 1 && arg.front() == '-') || named) {
      err << "kwinfo: "
          << (named ? "more than one file named" : "unknown option " + std::string(arg)) << "\n"
          << kUsage << "\n";
      return 2;
    }
    name = arg;
    named = true;
  }
  if (!RecoverInterruptedSave(name, "kwinfo", err)) return 1;
  ReaderInfo info;
  if (std::string problem = ReadReaderInfo(name, info); !problem.empty()) {
    err << "kwinfo: " << name << ": " << problem << "\n";
    return 1;
  }
  if (!info.editor_problem.empty()) {
    err << "kwinfo: " << info.editor_problem << "; the external editor setup is left out\n";
  }
  out << FormatReport(info, text);
  return out.good() ? 0 : 1;
}

}  // namespace kwinfo
