#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/pc/pc.h"

namespace installer {

// The codes the colour editor's pop-ups act on once a key has been read:
// control characters, typed directly or given by an extended key.
namespace popup_keys {
inline constexpr std::uint8_t kCtrlB = 2;  // End
inline constexpr std::uint8_t kCtrlC = 3;  // PgDn
inline constexpr std::uint8_t kCtrlD = 4;  // Right
inline constexpr std::uint8_t kCtrlE = 5;  // Up
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kCtrlJ = 10;  // F1
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kCtrlN = 14;  // Ins
inline constexpr std::uint8_t kCtrlR = 18;  // PgUp
inline constexpr std::uint8_t kCtrlS = 19;  // Left
inline constexpr std::uint8_t kCtrlT = 20;  // Home
inline constexpr std::uint8_t kCtrlX = 24;  // Down
inline constexpr std::uint8_t kCtrlY = 25;  // Del
inline constexpr std::uint8_t kCtrlZ = 26;  // Shift Tab
inline constexpr std::uint8_t kEsc = 27;
}  // namespace popup_keys

using PopupKeySet = std::bitset<256>;
PopupKeySet MakeKeySet(std::initializer_list<std::uint8_t> codes);

// The control code an extended key stands for in the pop-ups (0 for a scan
// code the pop-ups do not know).
std::uint8_t TranslateScanCode(std::uint8_t scan);

// Reads keys until one is Esc or in the accepted set; letters come upper-cased
// and extended keys translated.
std::uint8_t ReadPopupKey(pc::Keyboard& keyboard, const PopupKeySet& accepted);

// A pop-up of the colour editor: while it lives, the screen under it is saved,
// it is drawn in white on blue with its title, and the text window is its
// interior with the cursor hidden in the top-left corner. Its end puts the
// covered screen and the text window back.
class PopupWindow {
 public:
  PopupWindow(pc::Pc& pc, const pc::Rect& rect, std::string_view title);
  ~PopupWindow();
  PopupWindow(const PopupWindow&) = delete;
  PopupWindow& operator=(const PopupWindow&) = delete;

 private:
  pc::Pc& pc_;
  pc::Rect noted_window_;
  pc::SavedRect saved_;
};

}  // namespace installer
