#pragma once

#include <cstdint>
#include <optional>

#include "platform/pc/backend.h"

namespace pc {

// The BIOS keyboard with the classic read-character semantics: a key that
// yields no character gives 0 first and its scan code on the next read.
class Keyboard {
 public:
  Keyboard(Backend& backend, const Screen& screen) : backend_(backend), screen_(screen) {}

  // The next character; 0 then the scan code for an extended key.
  std::uint8_t ReadChar();
  // The next key with both bytes (a pending scan code from ReadChar comes first, as {0, scan}).
  Key ReadKey();
  // True when a key (or the second half of one) is waiting.
  bool KeyPressed();
  std::uint8_t ShiftState() { return backend_.ShiftState(); }
  bool ScrollLock() { return (ShiftState() & kScrollLockBit) != 0; }

 private:
  Backend& backend_;
  const Screen& screen_;
  std::optional<std::uint8_t> pending_scan_;
};

}  // namespace pc
