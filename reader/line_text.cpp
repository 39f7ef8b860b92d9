#include "reader/line_text.h"

#include <algorithm>

namespace keyboard {

std::string_view CutText(std::string_view text, std::size_t length) {
  return text.substr(0, std::min(text.size(), length));
}

std::string CentrePad(std::string_view text, char fill, std::size_t width) {
  std::string_view shown = CutText(text, kMaxLineLength);
  width = std::min(width, kMaxLineLength);
  if (shown.size() >= width) return std::string(shown);
  std::string line(width, fill);
  line.replace((width - shown.size()) / 2, shown.size(), shown);
  return line;
}

std::string PadRight(std::string_view text, std::size_t width) {
  std::string line(CutText(text, kMaxLineLength));
  width = std::min(width, kMaxLineLength);
  if (line.size() < width) line.resize(width, ' ');
  return line;
}

}  // namespace keyboard
