/*
 * Displays help topics with coloured text and cross references, and lets the user travel between
 * them. ShowTopic owns the state of a visit: the window, the current page and a history of topic
 * numbers. Load builds a page, Draw and DrawLine paint it, and SelectRef moves the highlighted
 * reference. Each pass of the loop draws the whole page, applies one key, then clamps the scroll
 * position and drops a selection that is no longer in view.
 */
#include "platform/toolkit/help_viewer.h"

#include <algorithm>

#include "platform/helpfile/help_format.h"
#include "platform/pc/bios_keys.h"
#include "platform/toolkit/help_index.h"

namespace toolkit {
namespace {

namespace hf = help_format;
namespace keys = pc::keys;

constexpr int kRows = hf::kTextRows;
constexpr int kWidth = hf::kTextWidth;
// Jumps back through cross references are remembered this far.
constexpr std::size_t kHistoryDepth = 32;

}  // namespace

std::string HelpMoreHeader(bool more_above, bool more_below) {
  if (!more_above && !more_below) return {};
  std::string header = " ";
  if (more_above) header += "PgUp";
  if (more_above && more_below) header += "/";
  if (more_below) header += "PgDn";
  return header + " for more ";
}

// The largest useful top line: 20 lines on 9 rows give 11, and a topic that fits gives 0, so it
// cannot scroll.
int HelpViewer::Page::MaxTop() const { return std::max(0, static_cast<int>(lines.size()) - kRows); }

// The new page starts at its first line with no reference selected. An unknown topic becomes a
// one-line page without title or references, so drawing and key handling need no special case for
// it.
HelpViewer::Page HelpViewer::Load(int topic) const {
  Page page;
  page.topic = topic;
  if (file_.HasTopic(topic)) {
    page.title = file_.Title(topic);
    page.lines = file_.Lines(topic);
    page.refs = file_.CrossRefs(topic);
  } else {
    page.lines = {std::string(kNoHelpText)};
  }
  return page;
}

// Marker bytes switch the attribute and take up no cell, so cell counts only what is shown, and a
// reference's column is compared with that count. Every line starts in the body attribute;
// emphasis does not carry over from the line before.
void HelpViewer::DrawLine(pc::Screen& screen, int row, const Page& page, int line) const {
  const std::string& bytes = page.lines[static_cast<std::size_t>(line)];
  const int left = kHelpWindowRect.left + 2;
  std::uint8_t attr = palette_.body;
  int cell = 0;
  for (char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte == hf::kEmphasisOn) {
      attr = palette_.title;
      continue;
    }
    if (byte == hf::kKeyOn) {
      attr = palette_.hot;
      continue;
    }
    if (byte == hf::kNormal) {
      attr = palette_.body;
      continue;
    }
    if (cell >= kWidth) break;
    // A reference overrides the attribute for this cell alone; attr keeps the running one, which
    // applies again after the reference ends.
    std::uint8_t shown = attr;
    for (std::size_t r = 0; r < page.refs.size(); ++r) {
      const HelpCrossRef& ref = page.refs[r];
      if (ref.line == line && cell >= ref.column && cell < ref.column + ref.width) {
        shown = static_cast<int>(r) == page.selected ? palette_.select : palette_.field;
      }
    }
    screen.Put(row, left + cell, byte == hf::kHardBlank ? ' ' : byte, shown);
    ++cell;
  }
}

void HelpViewer::Draw(pc::Screen& screen, Window& window, const Page& page) const {
  // The paging note takes the top edge and the topic title the bottom one. Both must be set before
  // window.Draw, which paints them.
  window.SetTitle(HelpMoreHeader(page.top > 0, page.top < page.MaxTop()));
  window.SetFooter(page.title.empty() ? std::string() : " " + page.title + " ");
  window.Draw(screen);
  const pc::Rect inside = window.interior();
  for (int i = 0; i < kRows; ++i) {
    const int line = page.top + i;
    if (line >= static_cast<int>(page.lines.size())) break;
    DrawLine(screen, inside.top + i, page, line);
  }
  // The top line runs from 0 to MaxTop, which makes MaxTop + 1 positions; the slider reaches the
  // bottom on the last page.
  DrawScrollBar(screen, window.rect().right, inside.top, inside.bottom, page.top, page.MaxTop() + 1,
                palette_.frame);
}

// Selects the next (+1) or previous (-1) reference in list order and scrolls just far enough to
// show its line. Without a selection it looks for one from the current page onwards in that
// direction, and falls back to the far end of the list when there is none.
void HelpViewer::SelectRef(Page& page, int direction) {
  const int count = static_cast<int>(page.refs.size());
  if (count == 0) return;
  if (page.selected < 0) {
    // Start from the first reference on (or, going back, the last above) the page.
    page.selected = direction > 0 ? 0 : count - 1;
    for (int i = 0; i < count; ++i) {
      const int r = direction > 0 ? i : count - 1 - i;
      const int line = page.refs[static_cast<std::size_t>(r)].line;
      if (direction > 0 ? line >= page.top : line < page.top + kRows) {
        page.selected = r;
        break;
      }
    }
  } else {
    // Adding count keeps the step back from the first reference positive: with 3 references, (0 -
    // 1 + 3) % 3 is 2, the last one.
    page.selected = (page.selected + direction + count) % count;
  }
  const int line = page.refs[static_cast<std::size_t>(page.selected)].line;
  if (line < page.top) page.top = line;
  if (line >= page.top + kRows) page.top = line - kRows + 1;
  page.top = std::clamp(page.top, 0, page.MaxTop());
}

void HelpViewer::ShowTopic(pc::Pc& pc, int topic) {
  if (topic == 0) return;
  pc::Screen& screen = pc.screen;
  const int cursor_row = screen.cursor_row();
  const int cursor_col = screen.cursor_col();
  const pc::CursorShape cursor_shape = screen.cursor_shape();
  screen.SetCursorShape(pc::CursorShape::kHidden);

  Window window(kHelpWindowRect, palette_);
  Page page = Load(topic);
  std::vector<int> history;
  // Remembers the topic being left, then loads the new one; at the limit the oldest topic is
  // forgotten. The target comes in by value because replacing the page also replaces the
  // references it may have been read from.
  auto go_to = [&](int target) {
    if (history.size() == kHistoryDepth) history.erase(history.begin());
    history.push_back(page.topic);
    page = Load(target);
  };
  for (;;) {
    Draw(screen, window, page);
    const pc::Key key = pc.keyboard.ReadKey();
    if (key == keys::kEsc) break;
    if (key == keys::kUp) {
      --page.top;
    } else if (key == keys::kDown) {
      ++page.top;
    } else if (key == keys::kPgUp) {
      page.top -= kRows;
    } else if (key == keys::kPgDn) {
      page.top += kRows;
    } else if (key == keys::kHome) {
      page.top = 0;
    } else if (key == keys::kEnd) {
      page.top = page.MaxTop();
    } else if (key == keys::kTab) {
      SelectRef(page, 1);
    } else if (key == keys::kShiftTab) {
      SelectRef(page, -1);
    } else if (key == keys::kEnter) {
      if (page.selected >= 0) go_to(page.refs[static_cast<std::size_t>(page.selected)].target);
    } else if (key == keys::kBackspace) {
      if (!history.empty()) {
        // Going back adds nothing to the history, and the topic reopens at its top, since only its
        // number was kept.
        page = Load(history.back());
        history.pop_back();
      }
    } else if (key == keys::F(1)) {
      // The index covers this window and restores it on return. A choice enters the history like a
      // followed reference; Esc leaves the page as it was.
      if (std::optional<int> chosen = RunHelpIndex(pc, file_, palette_, page.topic)) {
        go_to(*chosen);
      }
    }
    // The keys above change top without checking it, so it must be clamped before the visibility
    // test below uses it.
    page.top = std::clamp(page.top, 0, page.MaxTop());
    if (page.selected >= 0) {
      // A reference scrolled out of sight is no longer the one Enter follows.
      const int line = page.refs[static_cast<std::size_t>(page.selected)].line;
      if (line < page.top || line >= page.top + kRows) page.selected = -1;
    }
  }
  window.Erase(screen);
  screen.SetCursor(cursor_row, cursor_col);
  screen.SetCursorShape(cursor_shape);
}

}  // namespace toolkit
