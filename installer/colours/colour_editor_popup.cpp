/*
 * Gives the pop-ups their key reading and their frame. ReadPopupKey brings each key press down to
 * one code, so that an arrow key and its control letter look alike to the callers. PopupWindow
 * keeps what lies beneath it and puts it back when destroyed, so nested pop-ups must close in
 * reverse order, as local objects do.
 */
#include "installer/colours/colour_editor_popup.h"

#include <array>

#include "installer/core/status_line.h"

namespace installer {

namespace {

constexpr std::uint8_t kPopupAttr = 0x1F;

struct ScanTranslation {
  std::uint8_t scan;
  std::uint8_t code;
};

// Extended keys and the control codes they give in the pop-ups.
constexpr std::array<ScanTranslation, 12> kScanTranslations = {{
    {0x4F, popup_keys::kCtrlB},  // End
    {0x51, popup_keys::kCtrlC},  // PgDn
    {0x49, popup_keys::kCtrlR},  // PgUp
    {0x47, popup_keys::kCtrlT},  // Home
    {0x4D, popup_keys::kCtrlD},  // Right
    {0x48, popup_keys::kCtrlE},  // Up
    {0x52, popup_keys::kCtrlN},  // Ins
    {0x4B, popup_keys::kCtrlS},  // Left
    {0x50, popup_keys::kCtrlX},  // Down
    {0x53, popup_keys::kCtrlY},  // Del
    {0x3B, popup_keys::kCtrlJ},  // F1
    {0x0F, popup_keys::kCtrlZ},  // Shift Tab
}};

std::uint8_t UpperCase(std::uint8_t c) {
  return (c >= 'a' && c <= 'z') ? static_cast<std::uint8_t>(c - 32) : c;
}

}  // namespace

PopupKeySet MakeKeySet(std::initializer_list<std::uint8_t> codes) {
  PopupKeySet set;
  for (std::uint8_t c : codes) set.set(c);
  return set;
}

std::uint8_t TranslateScanCode(std::uint8_t scan) {
  for (const ScanTranslation& t : kScanTranslations) {
    if (t.scan == scan) return t.code;
  }
  return 0;
}

std::uint8_t ReadPopupKey(pc::Keyboard& keyboard, const PopupKeySet& accepted) {
  for (;;) {
    std::uint8_t c = UpperCase(keyboard.ReadChar());
    // A zero announces an extended key, and the next byte is its scan code: Up arrives as 0, 0x48
    // and becomes kCtrlE. A scan code not in the table gives 0, which is ignored unless the
    // caller's set holds 0.
    if (c == 0) c = TranslateScanCode(keyboard.ReadChar());
    // Esc passes even when the set lacks it, so callers must handle it.
    if (c == popup_keys::kEsc || accepted.test(c)) return c;
  }
}

PopupWindow::PopupWindow(pc::Pc& pc, const pc::Rect& rect, std::string_view title)
    : pc_(pc), noted_window_(pc.console.window()), saved_(pc.screen.Save(rect)) {
  DrawPanel(pc.screen, rect.left, rect.top, rect.right, rect.bottom, kPopupAttr, kPopupAttr, title);
  pc.console.SetWindow({rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1});
  pc.screen.SetCursor(rect.top + 1, rect.left + 1);
  pc.screen.SetCursorShape(pc::CursorShape::kHidden);
}

PopupWindow::~PopupWindow() {
  pc_.screen.Restore(saved_);
  pc_.console.SetWindow(noted_window_);
}

}  // namespace installer
