#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace keyboard {

// The places in the reader's help file that quote a command's keys: 20-byte
// key fields at fixed offsets that fit the edition of the help file shipped
// with the reader. The list is numbered from 1 in command-code order, each
// command's primary places before its secondary ones.
inline constexpr std::size_t kHelpPositionCount = 688;

// Where a command's places lie in the numbered list; 0 and 0 for none.
struct HelpNumbers {
  std::uint16_t first_primary = 0;
  std::uint8_t primary_count = 0;
  std::uint16_t first_secondary = 0;
  std::uint8_t secondary_count = 0;
  bool operator==(const HelpNumbers&) const = default;
};
HelpNumbers HelpNumbersOf(std::uint8_t code);

// The file offsets of a command's places, taken from the list only: a place
// numbered past its end (the secondary of 252, "Abort command (1 char)") is
// left out rather than read from beyond it.
struct HelpPlaces {
  std::span<const std::uint32_t> primary;
  std::span<const std::uint32_t> secondary;
};
HelpPlaces HelpPlacesOf(std::uint8_t code);

// The whole list, position n at index n - 1.
std::span<const std::uint32_t> HelpPositionList();

// The function-key page: which command each of F1 to F12, alone and with
// Shift, Ctrl and Alt, invokes. One 20-byte field per key, in the order the
// page is written.
struct FunctionKeyPlace {
  std::uint8_t scan;
  std::uint32_t offset;
};
inline constexpr std::size_t kFunctionKeyCount = 48;
inline constexpr std::uint32_t kFunctionKeyPageStart = 94039;
inline constexpr std::uint32_t kFunctionKeyGroupStep = 556;  // plain, Shift, Ctrl, Alt
inline constexpr std::uint32_t kFunctionKeyStep = 41;        // F1 to F12 within a group

namespace help_detail {

// Scan codes of F1 to F12 by group (plain, Shift, Ctrl, Alt).
constexpr std::uint8_t FunctionKeyScan(int group, int key) {
  if (key <= 10) {
    constexpr std::uint8_t kF1[] = {59, 84, 94, 104};
    return static_cast<std::uint8_t>(kF1[group] + key - 1);
  }
  constexpr std::uint8_t kF11[] = {133, 135, 137, 139};
  return static_cast<std::uint8_t>(kF11[group] + key - 11);
}

constexpr std::uint32_t FunctionKeyOffset(int group, int key) {
  return kFunctionKeyPageStart + kFunctionKeyGroupStep * static_cast<std::uint32_t>(group) +
         kFunctionKeyStep * static_cast<std::uint32_t>(key - 1);
}

constexpr std::array<FunctionKeyPlace, kFunctionKeyCount> BuildFunctionKeyPage() {
  std::array<FunctionKeyPlace, kFunctionKeyCount> page{};
  std::size_t n = 0;
  auto add = [&](int group, int key) {
    page[n++] = {FunctionKeyScan(group, key), FunctionKeyOffset(group, key)};
  };
  // F1 to F12, then F1 to F10 with Shift, Ctrl and Alt, then their F11 and F12.
  for (int key = 1; key <= 12; ++key) add(0, key);
  for (int group = 1; group <= 3; ++group) {
    for (int key = 1; key <= 10; ++key) add(group, key);
  }
  for (int group = 1; group <= 3; ++group) {
    for (int key = 11; key <= 12; ++key) add(group, key);
  }
  return page;
}

}  // namespace help_detail

inline constexpr std::array<FunctionKeyPlace, kFunctionKeyCount> kFunctionKeyPage =
    help_detail::BuildFunctionKeyPage();

}  // namespace keyboard
