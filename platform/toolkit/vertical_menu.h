#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/pc.h"
#include "platform/toolkit/window.h"

namespace toolkit {

struct MenuItem {
  int code = 0;        // reported when the item is chosen
  std::string label;   // its first letter is the hot key
  int help_topic = 0;  // shown on F1 while the item is highlighted (0: none)
  bool enabled = true;
};

// How a run of the menu ended.
struct MenuResult {
  enum class Command { kSelected, kEscape, kError };
  Command command = Command::kEscape;
  int code = 0;  // the chosen item's code
};

// A framed vertical menu, one row per item. Disabled items are drawn dimmed and
// can be neither highlighted nor chosen; the first letter of an item, in either
// case, highlights and chooses it at once.
class VerticalMenu {
 public:
  using HighlightHook = std::function<void(const MenuItem& item)>;
  using HelpHook = std::function<void(int topic)>;
  using ErrorHook = std::function<void(int code, std::string_view text)>;

  // The frame's top-left corner and right column; the menu grows down, one row per item.
  VerticalMenu(int left, int top, int right, Palette palette, std::vector<MenuItem> items);

  void SetHighlightHook(HighlightHook hook) { on_highlight_ = std::move(hook); }
  void SetHelpHook(HelpHook hook) { on_help_ = std::move(hook); }
  void SetErrorHook(ErrorHook hook) { on_error_ = std::move(hook); }

  // Enables or disables an item; when the highlighted item is disabled the
  // highlight moves on to the next enabled one.
  void SetEnabled(int code, bool enabled);
  bool IsEnabled(int code) const;
  int highlighted_code() const;

  pc::Rect rect() const { return window_.rect(); }
  // Draws the menu (saving the screen underneath the first time).
  void Draw(pc::Screen& screen);
  // Puts back the screen underneath.
  void Erase(pc::Screen& screen) { window_.Erase(screen); }

  // Runs the menu until an item is chosen, Esc is pressed or an error occurs.
  MenuResult Run(pc::Pc& pc);

 private:
  int FindEnabled(int from, int direction) const;
  void DrawItem(pc::Screen& screen, int index) const;
  void MoveHighlight(pc::Pc& pc, int index);

  Window window_;
  std::vector<MenuItem> items_;
  int current_ = 0;
  HighlightHook on_highlight_;
  HelpHook on_help_;
  ErrorHook on_error_;
};

}  // namespace toolkit
