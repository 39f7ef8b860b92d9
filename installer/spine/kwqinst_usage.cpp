#include "installer/spine/kwqinst_usage.h"

namespace installer {
namespace {

constexpr std::string_view kHelp =
    "Usage: kwqinst [--]\n"
    "       kwqinst --help | --version\n"
    "\n"
    "The installation program of the Quillpost reader, full screen in a terminal\n"
    "of at least 80 x 24 (the Windows console: 80 x 25); on 24 lines it shows the\n"
    "PC's 25 rows less the one not needed at the moment. Start it in the folder\n"
    "of a reader installation: it finds KW.EXE there, beside itself or along\n"
    "PATH, and edits the configuration the reader keeps inside it (options,\n"
    "colours, external editor, key assignments). It loads and stores that\n"
    "configuration in KWMAIN.CFG, keeps colour sets in KWCOLORS.LIB and the\n"
    "external editor in KWEXTED.CFG, and rewrites the key texts of KW.HLP after\n"
    "a key change. KW.EXE is written only when you say so: at Quit, or with W in\n"
    "the keyboard installer.\n"
    "\n"
    "F1 shows help in the main menu, the option screens and the external editor\n"
    "setup; Esc goes back. Terminals have no Scroll Lock or Ctrl+Enter: Ctrl+Alt+S\n"
    "toggles Scroll Lock, Ctrl+J is Ctrl+Enter, and Alt arrives as Esc and the key.\n"
    "Set NO_COLOR to any non-empty value for the monochrome display. A terminal\n"
    "too small shows what it needs; Esc there leaves (asking first when changes\n"
    "are not saved).\n"
    "\n"
    "Exit status: 0 at a normal end, 1 when there is no usable terminal, when\n"
    "KW.EXE, its installation areas or the help file KWQINST.HLP cannot be used,\n"
    "or when the keyboard installer failed; 2 for wrong usage (kwqinst takes no\n"
    "arguments).\n"
    "\n"
    "The manual page kwqinst(1) tells every screen's keys and the files.\n";

constexpr std::string_view kUsage = "usage: kwqinst [--]  (kwqinst --help explains)\n";

}  // namespace

std::string_view KwqinstHelpText() { return kHelp; }

std::string_view KwqinstUsageLine() { return kUsage; }

std::string KwqinstArgumentProblem(std::span<const std::string_view> args) {
  bool options_done = false;
  for (std::string_view arg : args) {
    if (!options_done && arg == "--") {
      options_done = true;
      continue;
    }
    if (!options_done && arg.size() > 1 && arg.front() == '-') {
      return "unknown option " + std::string(arg);
    }
    return "takes no file name: " + std::string(arg);
  }
  return {};
}

}  // namespace installer
