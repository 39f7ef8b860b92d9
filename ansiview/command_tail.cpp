/*
 * Turns the program's arguments into a mode with its command tail, and a tail into a file name,
 * keeping nothing between calls.
 */
#include "ansiview/command_tail.h"

#include <span>

#include "platform/cli/standard_option.h"
#include "platform/dos/code_page_437.h"

namespace ansiview {

namespace {

std::string JoinFrom(int first, int argc, const char* const* argv) {
  std::string tail;
  for (int i = first; i < argc; ++i) {
    // An empty argument still adds its blank: "a", "" and "b" give two blanks between a and b.
    if (i > first) tail += ' ';
    tail += argv[i];
  }
  return tail;
}

}  // namespace

std::string CommandTail(int argc, const char* const* argv) { return JoinFrom(1, argc, argv); }

KwansiCommand ReadCommandLine(int argc, const char* const* argv) {
  // Needs argc of at least 1, since the span starts past the program name. Tested before --raw, so
  // "--raw --help" gives kHelp.
  switch (cli::FindStandardOption(std::span(argv + 1, argv + argc))) {
    case cli::StandardOption::kHelp: return {KwansiMode::kHelp, {}};
    case cli::StandardOption::kVersion: return {KwansiMode::kVersion, {}};
    case cli::StandardOption::kNone: break;
  }
  if (argc > 1 && std::string_view(argv[1]) == "--raw") {
    return {KwansiMode::kRaw, JoinFrom(2, argc, argv)};
  }
  return {KwansiMode::kShow, CommandTail(argc, argv)};
}

std::string FileNameFromTail(std::string_view tail) {
  std::size_t first = tail.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return dos::UpperAscii(tail.substr(first));
}

}  // namespace ansiview
