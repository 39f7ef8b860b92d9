/*
 * Turns the argument list into a CommandLine in two passes over upper-cased copies: the first
 * settles the switches, the second hands out the file names. A switch may therefore stand before,
 * between or after the names. Arguments that don't fit yield the usage action.
 */
#include "tagutil/command_line.h"

#include "platform/dos/code_page_437.h"

namespace tagutil {
namespace {

constexpr std::string_view kUsage =
    "QUIPPER   utility for Quillpost Tag files.\n"
    "\n"
    "Useage:  QUIPPER [/X] [InputFile] [OutputFile]\n"
    "\n"
    "  QUIPPER will create a Quillpost TAG file from an ASCII text file.\n"
    "  KWTAG.TXT will be used for input if the text file to be used is not specified\n"
    "  on the command line.  Unless specified, the output file name will be KW.TAG\n"
    "  in the current directory.  If the output file does not exist it will be\n"
    "  created, otherwise the new tag lines will be appended.\n"
    "  The \"/X\" option will allow you to extract tag lines to a text file.  If no\n"
    "  file names are given, KW.TAG will be used as the input file  and KWTAG.TXT\n"
    "  will be used as output.\n";

// On this host "/" also begins every absolute path; a switch never holds a
// second "/", a path below the root always does.
bool IsOption(std::string_view arg) {
  if (arg.empty()) return false;
  if (arg.front() == '-') return true;
  // The search starts past the leading slash: "/TMP/A.TXT" is a name, while "/A.TXT" counts as a
  // switch and ends in the usage text.
  return arg.front() == '/' && arg.find('/', 1) == std::string_view::npos;
}

// Relies on the default action being kUsage; both names stay empty.
CommandLine Usage() { return CommandLine{}; }

}  // namespace

std::string_view UsageText() { return kUsage; }

CommandLine ParseCommandLine(const std::vector<std::string>& raw_args, bool default_text_opens) {
  if (raw_args.empty() && !default_text_opens) return Usage();

  std::vector<std::string> args;
  args.reserve(raw_args.size());
  for (const std::string& arg : raw_args) args.push_back(dos::UpperAscii(arg));

  bool extract = false;
  for (const std::string& arg : args) {
    if (arg.find_first_of("?*") != std::string::npos) return Usage();
    if (IsOption(arg)) {
      // The size test guards arg[1] against a lone "-" or "/". Only that second character counts,
      // so "-XYZ" extracts too.
      if (arg.size() < 2 || arg[1] != 'X') return Usage();
      extract = true;
    }
  }

  CommandLine line;
  line.action = extract ? Action::kExtract : Action::kConvert;
  // Names given later overwrite these defaults in order: "/X A.TAG" reads A.TAG and still writes
  // KWTAG.TXT.
  line.input = std::string(extract ? kDefaultTagFile : kDefaultTextFile);
  line.output = std::string(extract ? kDefaultTextFile : kDefaultTagFile);
  int names = 0;
  for (const std::string& arg : args) {
    if (IsOption(arg)) continue;
    switch (++names) {
      case 1: line.input = arg; break;
      case 2: line.output = arg; break;
      default: return Usage();
    }
  }
  return line;
}

}  // namespace tagutil
