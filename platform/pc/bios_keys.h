#pragma once

#include <cstdint>

#include "platform/pc/backend.h"

// The BIOS keys the programs and their tests name, as {character, scan code}.
namespace pc::keys {

inline constexpr Key kEnter{13, 0x1C};
inline constexpr Key kCtrlEnter{10, 0x1C};
inline constexpr Key kEsc{27, 0x01};
inline constexpr Key kTab{9, 0x0F};
inline constexpr Key kShiftTab{0, 0x0F};
inline constexpr Key kBackspace{8, 0x0E};
inline constexpr Key kCtrlBackspace{0x7F, 0x0E};
inline constexpr Key kSpace{' ', 0x39};

inline constexpr Key kUp{0, 0x48};
inline constexpr Key kDown{0, 0x50};
inline constexpr Key kLeft{0, 0x4B};
inline constexpr Key kRight{0, 0x4D};
inline constexpr Key kHome{0, 0x47};
inline constexpr Key kEnd{0, 0x4F};
inline constexpr Key kPgUp{0, 0x49};
inline constexpr Key kPgDn{0, 0x51};
inline constexpr Key kIns{0, 0x52};
inline constexpr Key kDel{0, 0x53};
inline constexpr Key kCtrlLeft{0, 0x73};
inline constexpr Key kCtrlRight{0, 0x74};
inline constexpr Key kCtrlEnd{0, 0x75};
inline constexpr Key kCtrlPgDn{0, 0x76};
inline constexpr Key kCtrlHome{0, 0x77};
inline constexpr Key kCtrlPgUp{0, 0x84};
inline constexpr Key kCtrlUp{0, 0x8D};
inline constexpr Key kCtrlDown{0, 0x91};

// F1..F10 are scan codes 0x3B..0x44, F11/F12 0x85/0x86.
constexpr Key F(int n) {
  return {0, static_cast<std::uint8_t>(n <= 10 ? 0x3A + n : 0x85 + (n - 11))};
}
constexpr Key ShiftF(int n) {
  return {0, static_cast<std::uint8_t>(n <= 10 ? 0x53 + n : 0x87 + (n - 11))};
}
constexpr Key CtrlF(int n) {
  return {0, static_cast<std::uint8_t>(n <= 10 ? 0x5D + n : 0x89 + (n - 11))};
}
constexpr Key AltF(int n) {
  return {0, static_cast<std::uint8_t>(n <= 10 ? 0x67 + n : 0x8B + (n - 11))};
}

// The scan code of the key that types an ASCII character on a US keyboard
// (0 when there is none); control characters use the letter's key.
std::uint8_t ScanCodeOf(char c);

// The key that types the character c.
inline Key CharKey(char c) { return {static_cast<std::uint8_t>(c), ScanCodeOf(c)}; }

// Ctrl plus a letter: the control character and the letter's scan code.
inline Key CtrlKey(char letter) {
  return {static_cast<std::uint8_t>((letter & 0x1F)), ScanCodeOf(letter)};
}

// Alt plus a letter or digit: no character, the scan code of the Alt combination.
std::uint8_t AltScanCodeOf(char c);
inline Key AltKey(char c) { return {0, AltScanCodeOf(c)}; }

}  // namespace pc::keys
