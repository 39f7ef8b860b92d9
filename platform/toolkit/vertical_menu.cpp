/*
 * Runs a framed menu in which the highlight skips disabled items and wraps around at the ends.
 * FindEnabled does the searching for the constructor, SetEnabled and the movement keys;
 * MoveHighlight repaints the two rows concerned and tells the highlight hook. current_ is -1 while
 * no item is enabled, and Run then reports an error instead of waiting for a key. The menu stays
 * on the screen when Run returns, until Erase is called.
 */
#include "platform/toolkit/vertical_menu.h"

#include "platform/dos/code_page_437.h"
#include "platform/pc/bios_keys.h"

namespace toolkit {

// The frame adds a row above and below the items: 5 items with top 3 put the bottom edge on row 9.
// window_ is declared before items_, so the size is read before the vector is moved from.
VerticalMenu::VerticalMenu(int left, int top, int right, Palette palette,
                           std::vector<MenuItem> items)
    : window_({left, top, right, top + static_cast<int>(items.size()) + 1}, palette),
      items_(std::move(items)) {
  current_ = FindEnabled(0, +1);
}

// Tries each item once, starting with from itself, and returns -1 if none is enabled or the menu
// is empty. from may lie outside the list: with 4 items, -1 becomes 3, which is how Up on the
// first item reaches the last.
int VerticalMenu::FindEnabled(int from, int direction) const {
  const auto n = static_cast<int>(items_.size());
  for (int step = 0; step < n; ++step) {
    int i = ((from + direction * step) % n + n) % n;
    if (items_[static_cast<std::size_t>(i)].enabled) return i;
  }
  return -1;
}

// Changes every item that has this code. If no item was enabled, the search starts at the top, so
// enabling one makes the menu usable again. Nothing is drawn here.
void VerticalMenu::SetEnabled(int code, bool enabled) {
  for (MenuItem& item : items_) {
    if (item.code == code) item.enabled = enabled;
  }
  if (current_ < 0 || !items_[static_cast<std::size_t>(current_)].enabled) {
    current_ = FindEnabled(current_ < 0 ? 0 : current_ + 1, +1);
  }
}

bool VerticalMenu::IsEnabled(int code) const {
  for (const MenuItem& item : items_) {
    if (item.code == code) return item.enabled;
  }
  return false;
}

int VerticalMenu::highlighted_code() const {
  return current_ < 0 ? 0 : items_[static_cast<std::size_t>(current_)].code;
}

void VerticalMenu::DrawItem(pc::Screen& screen, int index) const {
  const MenuItem& item = items_[static_cast<std::size_t>(index)];
  const Palette& p = window_.palette();
  pc::Rect inner = window_.interior();
  int row = inner.top + index;
  std::uint8_t attr = !item.enabled ? p.disabled : (index == current_ ? p.select : p.body);
  std::string text = " " + item.label;
  // Pads the text so the attribute covers the full row, or cuts a label that is too long for the
  // frame.
  text.resize(static_cast<std::size_t>(inner.width()), ' ');
  screen.Write(row, inner.left, text, attr);
  if (item.enabled && index != current_ && !item.label.empty()) {
    screen.Put(row, inner.left + 1, static_cast<std::uint8_t>(item.label[0]), p.hot);
  }
}

void VerticalMenu::Draw(pc::Screen& screen) {
  window_.Draw(screen);
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) DrawItem(screen, i);
}

void VerticalMenu::MoveHighlight(pc::Pc& pc, int index) {
  if (index < 0 || index == current_) return;
  int old = current_;
  // current_ must change before the redraw, because DrawItem compares against it to choose the
  // attribute.
  current_ = index;
  if (old >= 0) DrawItem(pc.screen, old);
  DrawItem(pc.screen, current_);
  if (on_highlight_) on_highlight_(items_[static_cast<std::size_t>(current_)]);
}

MenuResult VerticalMenu::Run(pc::Pc& pc) {
  if (current_ < 0) {
    if (on_error_) on_error_(1, "No menu item can be chosen");
    return {MenuResult::Command::kError, 0};
  }
  Draw(pc.screen);
  pc.screen.SetCursorShape(pc::CursorShape::kHidden);
  if (on_highlight_) on_highlight_(items_[static_cast<std::size_t>(current_)]);
  const auto n = static_cast<int>(items_.size());
  for (;;) {
    pc::Key key = pc.keyboard.ReadKey();
    // Extended keys are finished here, so they cannot be mistaken for Enter, Esc or a hot letter
    // below.
    if (key.extended()) {
      if (key == pc::keys::kUp) MoveHighlight(pc, FindEnabled(current_ - 1, -1));
      if (key == pc::keys::kDown) MoveHighlight(pc, FindEnabled(current_ + 1, +1));
      if (key == pc::keys::kHome) MoveHighlight(pc, FindEnabled(0, +1));
      if (key == pc::keys::kEnd) MoveHighlight(pc, FindEnabled(n - 1, -1));
      if (key == pc::keys::F(1)) {
        int topic = items_[static_cast<std::size_t>(current_)].help_topic;
        if (on_help_ && topic != 0) on_help_(topic);
      }
      continue;
    }
    if (key.ch == pc::keys::kEnter.ch) return {MenuResult::Command::kSelected, highlighted_code()};
    if (key.ch == pc::keys::kEsc.ch) return {MenuResult::Command::kEscape, 0};
    char typed = dos::UpperAscii(static_cast<char>(key.ch));
    // When enabled items share a first letter, the first of them is chosen.
    for (int i = 0; i < n; ++i) {
      const MenuItem& item = items_[static_cast<std::size_t>(i)];
      if (item.enabled && !item.label.empty() && dos::UpperAscii(item.label[0]) == typed) {
        MoveHighlight(pc, i);
        return {MenuResult::Command::kSelected, item.code};
      }
    }
  }
}

}  // namespace toolkit
