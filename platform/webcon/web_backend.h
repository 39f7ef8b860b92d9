#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/backend.h"

namespace webcon {

// The PC in a web page. The page (webcon.js, and the page script that sets
// up Module.qpHost) draws the 80 x 25 cells and queues the keydown and click
// events of its screen; this side turns them into BIOS keys. Waiting for a
// key suspends the program (emscripten's Asyncify) until the page has one,
// so the browser stays responsive and the program's code stays as it is.
class WebBackend : public pc::Backend {
 public:
  WebBackend() = default;
  ~WebBackend() override;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  int rows() const override { return 25; }
  int video_mode() const override { return pc::kModeColour80; }

  void TakeOver(const pc::Screen& screen) override;
  void Release() override;
  bool taken_over() const override { return taken_over_; }

  void Present(const pc::Screen& screen) override;
  pc::Key WaitKey(const pc::Screen& screen) override;
  bool KeyWaiting(const pc::Screen& screen) override;
  std::uint8_t ShiftState() override;
  void Beep(int hz, int ms) override;
  void SetMouseReporting(bool on) override;
  pc::MouseClick last_click() const override { return last_click_; }
  void WritePlain(std::string_view cp437) override;

 private:
  // Takes every event the page has queued, without waiting.
  void TakeEvents();

  bool taken_over_ = false;
  std::deque<pc::Key> pending_;
  std::uint8_t shift_state_ = 0;
  pc::MouseClick last_click_;
  std::uint64_t drawn_generation_ = 0;
  bool drawn_valid_ = false;
  std::vector<std::uint32_t> cells_;  // per cell: Unicode glyph, attribute
  std::string held_plain_;
  int idle_polls_ = 0;
};

}  // namespace webcon
