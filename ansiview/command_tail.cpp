#include "ansiview/command_tail.h"

#include "platform/dos/code_page_437.h"

namespace ansiview {

std::string CommandTail(int argc, const char* const* argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  return tail;
}

std::string FileNameFromTail(std::string_view tail) {
  std::size_t first = tail.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return dos::UpperAscii(tail.substr(first));
}

}  // namespace ansiview
