#include "installer/core/status_line.h"

#include <string>

#include "platform/pc/bios_keys.h"
#include "platform/toolkit/window.h"

namespace installer {

namespace {

// Column just after the centred text: one blank follows it, then the cursor.
int CursorColumnAfter(const std::string& line) {
  std::size_t end = line.find_last_not_of(' ');
  int length = end == std::string::npos ? 0 : static_cast<int>(end) + 1;
  return length + 2;
}

struct CursorState {
  int row, col;
  pc::CursorShape shape;
};

CursorState SaveCursor(const pc::Screen& s) {
  return {s.cursor_row(), s.cursor_col(), s.cursor_shape()};
}

void RestoreCursor(pc::Screen& s, const CursorState& c) {
  s.SetCursor(c.row, c.col);
  s.SetCursorShape(c.shape);
}

// A line too long for its row (a path in a deep folder) loses the middle of
// its text, so that its start and its end (". Press any key...", the default
// letter) stay in view with the cursor after them.
std::string FitPrompt(std::string_view text, int width) {
  constexpr std::string_view kElision = "...";
  constexpr std::size_t kHead = 24;
  const auto room = static_cast<std::size_t>(width - 2);
  if (text.size() <= room) return std::string(text);
  const std::size_t tail = room - kHead - kElision.size();
  std::string fitted(text.substr(0, kHead));
  fitted += kElision;
  fitted += text.substr(text.size() - tail);
  return fitted;
}

void ShowPrompt(pc::Pc& pc, std::string_view text, int row) {
  const std::string line = CentreInWidth(FitPrompt(text, pc.screen.columns()), pc.screen.columns());
  pc.screen.Write(row, 1, line, StatusColour(pc.screen));
  pc.screen.SetCursor(row, CursorColumnAfter(line));
  pc.screen.SetCursorShape(pc::CursorShape::kNormal);
}

// Where a notice too long for one row is broken: at the last blank that
// leaves a first line fitting the row. npos when it fits as it is.
std::size_t NoticeBreak(std::string_view text, int width) {
  const auto room = static_cast<std::size_t>(width - 2);
  if (text.size() <= room) return std::string_view::npos;
  const std::size_t blank = text.rfind(' ', room);
  return blank == std::string_view::npos || blank == 0 ? std::string_view::npos : blank;
}

}  // namespace

std::uint8_t StatusColour(const pc::Screen& screen) { return screen.IsColour() ? 0x30 : 0x70; }

std::string CentreInWidth(std::string_view text, int width) {
  auto len = static_cast<int>(text.size());
  if (len >= width) return std::string(text);
  int left = (width - len) / 2;
  std::string line(static_cast<std::size_t>(left), ' ');
  line += text;
  line.resize(static_cast<std::size_t>(width), ' ');
  return line;
}

void ShowStatusLine(pc::Pc& pc, std::string_view text, int row) {
  pc.screen.Write(row, 1, CentreInWidth(text, pc.screen.columns()), StatusColour(pc.screen));
}

void StatusNotice(pc::Pc& pc, std::string_view message) {
  pc::Screen& s = pc.screen;
  CursorState cursor = SaveCursor(s);
  const std::string text = std::string(message) + ". Press any key...";
  // A long notice takes the row above the bottom row too, and gives it back.
  const std::size_t cut = NoticeBreak(text, s.columns());
  const int top = cut == std::string::npos ? s.rows() : s.rows() - 1;
  pc::SavedRect bottom = s.Save({1, top, s.columns(), s.rows()});
  if (cut == std::string::npos) {
    ShowPrompt(pc, text, s.rows());
  } else {
    ShowPrompt(pc, std::string_view(text).substr(0, cut), top);
    ShowPrompt(pc, std::string_view(text).substr(cut + 1), s.rows());
  }
  pc.Beep(700, 100);
  pc.keyboard.ReadKey();
  s.Restore(bottom);
  RestoreCursor(s, cursor);
}

bool StatusConfirm(pc::Pc& pc, std::string_view question, char default_letter) {
  pc::Screen& s = pc.screen;
  CursorState cursor = SaveCursor(s);
  std::string text(question);
  text += " [";
  text += default_letter;
  text += "]";
  ShowPrompt(pc, text, s.rows());
  bool answer = false;
  for (;;) {
    pc::Key key = pc.keyboard.ReadKey();
    if (key.ch == 0) continue;
    char c = static_cast<char>(key.ch);
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c == 'Y') {
      answer = true;
      break;
    }
    if (c == 'N' || c == 27) break;
    if (c == 13) {
      answer = default_letter == 'Y' || default_letter == 'y';
      break;
    }
  }
  RestoreCursor(s, cursor);
  return answer;
}

void OutOfMemoryNotice(pc::Pc& pc) { StatusNotice(pc, "Insufficient memory"); }

void ToolkitErrorNotice(pc::Pc& pc, int code, std::string_view text) {
  if (text.empty()) {
    StatusNotice(pc, "Internal error " + std::to_string(code));
  } else {
    StatusNotice(pc, text);
  }
}

void DrawPanel(pc::Screen& screen, int left, int top, int right, int bottom,
               std::uint8_t frame_attr, std::uint8_t fill_attr, std::string_view title) {
  pc::Rect rect{left, top, right, bottom};
  screen.Fill(rect, ' ', fill_attr);
  toolkit::DrawFrame(screen, rect, toolkit::kDoubleSingleFrame, frame_attr);
  toolkit::DrawEdgeText(screen, rect, title, frame_attr);
}

}  // namespace installer
