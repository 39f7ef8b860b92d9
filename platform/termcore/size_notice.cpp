#include "platform/termcore/size_notice.h"

#include <algorithm>
#include <string_view>

#include "platform/pc/screen.h"

namespace term {
namespace {

// Words of `text` into lines of at most `width` characters; a word longer
// than a line is cut.
void Wrap(std::string_view text, int width, std::vector<std::string>& out) {
  const std::size_t w = static_cast<std::size_t>(std::max(width, 1));
  std::string line;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find(' ', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(pos, std::min(end - pos, w));
    pos = end + 1;
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() > w) {
      out.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) out.push_back(line);
}

}  // namespace

bool TooSmall(int columns, int lines, int screen_rows) {
  return columns < pc::Screen::kColumns || lines < screen_rows;
}

std::vector<NoticeLine> TooSmallNotice(int columns, int lines, int screen_rows) {
  const std::string need = "Terminal too small: need " + std::to_string(pc::Screen::kColumns) +
                           " x " + std::to_string(screen_rows) + ", have " +
                           std::to_string(columns) + " x " + std::to_string(lines) + ".";
  std::vector<std::string> wrapped;
  Wrap(need, columns, wrapped);
  Wrap("Enlarge the window.", columns, wrapped);
  if (lines < 1 || columns < 1) return {};
  if (wrapped.size() > static_cast<std::size_t>(lines))
    wrapped.resize(static_cast<std::size_t>(lines));

  std::vector<NoticeLine> out;
  const int top = (lines - static_cast<int>(wrapped.size())) / 2 + 1;
  for (std::size_t i = 0; i < wrapped.size(); ++i) {
    const int length = static_cast<int>(wrapped[i].size());
    out.push_back({top + static_cast<int>(i), (columns - length) / 2 + 1, wrapped[i]});
  }
  return out;
}

}  // namespace term
