/*
 * Handles a terminal too small for the PC screen: it tests the size, lays out a centred notice and
 * interprets the few keys that still count. TooSmallKeys holds whether the leave question is open;
 * its asking() state matches the flag that selects the text in TooSmallNotice, so a kRedraw
 * outcome means the text has changed.
 */
#include "platform/termcore/size_notice.h"

#include <algorithm>
#include <string_view>

#include "platform/pc/screen.h"

namespace term {
namespace {

constexpr std::string_view kHowToLeave = "Enlarge it, or press Esc to leave";
constexpr std::string_view kLeaveQuestion = "Leave without saving the changes? (y/n)";
constexpr std::uint8_t kEsc = 27;

// Words of `text` into lines of at most `width` characters; a word longer
// than a line is cut.
void Wrap(std::string_view text, int width, std::vector<std::string>& out) {
  // A width of at least 1 keeps the word cut below from producing empty pieces.
  const std::size_t w = static_cast<std::size_t>(std::max(width, 1));
  std::string line;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find(' ', pos);
    if (end == std::string_view::npos) end = text.size();
    // Only the first w characters of a long word are kept; pos then skips the rest of it.
    std::string_view word = text.substr(pos, std::min(end - pos, w));
    pos = end + 1;
    if (word.empty()) continue;
    // The extra 1 is the space that would join the word to the line.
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

bool TooSmall(int columns, int lines, int needed_lines) {
  return columns < pc::Screen::kColumns || lines < needed_lines;
}

std::vector<NoticeLine> TooSmallNotice(int columns, int lines, int needed_lines, bool asking) {
  if (lines < 1 || columns < 1) return {};
  std::string text(kLeaveQuestion);
  if (!asking) {
    text = "Terminal too small: need " + std::to_string(pc::Screen::kColumns) + " x " +
           std::to_string(needed_lines) + ", have " + std::to_string(columns) + " x " +
           std::to_string(lines) + ". " + std::string(kHowToLeave);
  }
  std::vector<std::string> wrapped;
  Wrap(text, columns, wrapped);
  // Cutting before centring keeps top at 1 or more; the end of the text is lost first.
  if (wrapped.size() > static_cast<std::size_t>(lines))
    wrapped.resize(static_cast<std::size_t>(lines));

  std::vector<NoticeLine> out;
  // Three lines of text on a terminal of ten start at row (10 - 3) / 2 + 1 = 4.
  const int top = (lines - static_cast<int>(wrapped.size())) / 2 + 1;
  for (std::size_t i = 0; i < wrapped.size(); ++i) {
    const int length = static_cast<int>(wrapped[i].size());
    out.push_back({top + static_cast<int>(i), (columns - length) / 2 + 1, wrapped[i]});
  }
  return out;
}

TooSmallKeys::Outcome TooSmallKeys::OnKey(pc::Key key, bool changes_pending) {
  // Keys without a character have ch 0 and so match none of the answers.
  const char c = static_cast<char>(key.ch);
  if (asking_) {
    if (c == 'y' || c == 'Y') return Outcome::kLeave;
    if (c == 'n' || c == 'N' || key.ch == kEsc) {
      asking_ = false;
      return Outcome::kRedraw;
    }
    return Outcome::kDropped;
  }
  if (key.ch != kEsc) return Outcome::kDropped;
  if (!changes_pending) return Outcome::kLeave;
  asking_ = true;
  return Outcome::kRedraw;
}

}  // namespace term
