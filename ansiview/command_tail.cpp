#include "ansiview/command_tail.h"

#include "platform/dos/code_page_437.h"

namespace ansiview {

namespace {

std::string JoinFrom(int first, int argc, const char* const* argv) {
  std::string tail;
  for (int i = first; i < argc; ++i) {
    if (i > first) tail += ' ';
    tail += argv[i];
  }
  return tail;
}

}  // namespace

std::string CommandTail(int argc, const char* const* argv) { return JoinFrom(1, argc, argv); }

KwansiCommand ReadCommandLine(int argc, const char* const* argv) {
  const std::string_view first = argc > 1 ? argv[1] : "";
  if (first == "--help") return {KwansiMode::kHelp, {}};
  if (first == "--version") return {KwansiMode::kVersion, {}};
  if (first == "--raw") return {KwansiMode::kRaw, JoinFrom(2, argc, argv)};
  return {KwansiMode::kShow, CommandTail(argc, argv)};
}

std::string FileNameFromTail(std::string_view tail) {
  std::size_t first = tail.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return dos::UpperAscii(tail.substr(first));
}

}  // namespace ansiview
