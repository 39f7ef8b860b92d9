/*
 * Hands out backend keys whole or byte by byte, with pending_scan_ carrying an extended key's
 * second byte between calls.
 */
#include "platform/pc/keyboard.h"

namespace pc {

std::uint8_t Keyboard::ReadChar() {
  if (pending_scan_) {
    std::uint8_t scan = *pending_scan_;
    pending_scan_.reset();
    return scan;
  }
  Key key = backend_.WaitKey(screen_);
  // The next read returns this scan code without waiting.
  if (key.ch == 0) pending_scan_ = key.scan;
  return key.ch;
}

Key Keyboard::ReadKey() {
  if (pending_scan_) {
    std::uint8_t scan = *pending_scan_;
    pending_scan_.reset();
    return {0, scan};
  }
  return backend_.WaitKey(screen_);
}

bool Keyboard::KeyPressed() { return pending_scan_.has_value() || backend_.KeyWaiting(screen_); }

}  // namespace pc
