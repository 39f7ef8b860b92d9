#include "platform/headless/headless_backend.h"

#include "platform/pc/bios_keys.h"

namespace headless {

HeadlessBackend& HeadlessBackend::Key(pc::Key key) {
  Event e;
  e.key = key;
  script_.push_back(e);
  return *this;
}

HeadlessBackend& HeadlessBackend::Type(std::string_view text) {
  for (char c : text) Key(pc::keys::CharKey(c));
  return *this;
}

HeadlessBackend& HeadlessBackend::ScrollLock(bool on) {
  Event e;
  e.is_key = false;
  e.scroll_on = on;
  script_.push_back(e);
  return *this;
}

HeadlessBackend& HeadlessBackend::Click(int row, int col) {
  Event e;
  e.key = {0, pc::kMouseClickScan};
  e.is_click = true;
  e.click = {row, col};
  script_.push_back(e);
  return *this;
}

HeadlessBackend& HeadlessBackend::Then(std::function<void()> action) {
  Event e;
  e.is_key = false;
  e.action = std::move(action);
  script_.push_back(e);
  return *this;
}

void HeadlessBackend::ApplyLeadingScrollEvents() {
  for (;;) {
    // Clicks that arrive while nobody asked for them are lost, as on a terminal.
    if (!script_.empty() && script_.front().is_click && !mouse_reporting()) {
      script_.pop_front();
      continue;
    }
    if (script_.empty() || script_.front().is_key) break;
    if (script_.front().action) {
      // Taken off first: the action may script more keys.
      std::function<void()> action = std::move(script_.front().action);
      script_.pop_front();
      action();
      continue;
    }
    if (script_.front().scroll_on) {
      shift_ = static_cast<std::uint8_t>(shift_ | pc::kScrollLockBit);
    } else {
      shift_ = static_cast<std::uint8_t>(shift_ & ~pc::kScrollLockBit);
    }
    script_.pop_front();
  }
}

pc::Key HeadlessBackend::WaitKey(const pc::Screen& screen) {
  Present(screen);
  waits_.push_back(screen);
  ApplyLeadingScrollEvents();
  if (script_.empty()) throw ScriptExhausted();
  if (script_.front().is_click) last_click_ = script_.front().click;
  pc::Key key = script_.front().key;
  script_.pop_front();
  return key;
}

bool HeadlessBackend::KeyWaiting(const pc::Screen&) {
  // A Scroll Lock change ahead of the next key is applied by one poll, and
  // that poll reports no key yet, so a polling loop sees the new state first.
  if (!script_.empty() && !script_.front().is_key) {
    ApplyLeadingScrollEvents();
    return false;
  }
  if (!script_.empty() && script_.front().is_click && !mouse_reporting()) {
    ApplyLeadingScrollEvents();
    return false;
  }
  if (script_.empty()) throw ScriptExhausted();
  return true;
}

}  // namespace headless
