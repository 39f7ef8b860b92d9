#include "installer/spine/kwqinst_usage.h"

namespace installer {
namespace {

constexpr std::string_view kHelp =
    "Usage: kwqinst\n"
    "       kwqinst --help | --version\n"
    "\n"
    "The installation program of the Quillpost reader, full screen in a terminal\n"
    "of at least 80 x 25. Start it in the folder of a reader installation: it\n"
    "finds KW.EXE there, beside itself or along PATH, and edits the configuration\n"
    "the reader keeps inside it (options, colours, external editor, key\n"
    "assignments). It loads and stores that configuration in KWMAIN.CFG, keeps\n"
    "colour sets in KWCOLORS.LIB and the external editor in KWEXTED.CFG, and\n"
    "rewrites the key texts of KW.HLP after a key change. KW.EXE is written only\n"
    "when you say so: at Quit, or with W in the keyboard installer.\n"
    "\n"
    "F1 shows help in the main menu, the option screens and the external editor\n"
    "setup; Esc goes back. Terminals have no Scroll Lock or Ctrl+Enter: Ctrl+Alt+S\n"
    "toggles Scroll Lock, Ctrl+J is Ctrl+Enter, and Alt arrives as Esc and the key.\n"
    "Set NO_COLOR to any non-empty value for the monochrome display. Other\n"
    "arguments are ignored.\n"
    "\n"
    "Exit status: 0 at a normal end, 1 when there is no usable terminal, when\n"
    "KW.EXE, its installation areas or the help file KWQINST.HLP cannot be used,\n"
    "or when the keyboard installer failed.\n"
    "\n"
    "The manual page kwqinst(1) tells every screen's keys and the files.\n";

}  // namespace

std::string_view KwqinstHelpText() { return kHelp; }

}  // namespace installer
