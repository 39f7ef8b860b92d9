#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/backend.h"
#include "platform/pc/screen.h"

namespace headless {

// Thrown when the program waits for a key that the script does not have: the
// test fails at once instead of hanging.
class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("the key script ran out while the program waited") {}
};

// The scripted backend: keys and Scroll Lock changes are queued in, the screen
// stays in the Pc for the test to read, plain console output is collected.
class HeadlessBackend : public pc::Backend {
 public:
  explicit HeadlessBackend(int rows = 25, int video_mode = 3) : rows_(rows), mode_(video_mode) {}

  // Script building.
  HeadlessBackend& Key(pc::Key key);
  HeadlessBackend& Type(std::string_view text);  // one key per character
  HeadlessBackend& ScrollLock(bool on);          // takes effect when the program polls
  // A mouse click at (row, col); it reaches the program only while it asks for clicks.
  HeadlessBackend& Click(int row, int col);
  // Runs `action` when the program has used every key scripted before it and
  // waits for the next one: something the world does while the program runs.
  HeadlessBackend& Then(std::function<void()> action);
  std::size_t pending() const { return script_.size(); }

  // What the program did.
  const std::string& plain_output() const { return plain_; }
  int beeps() const { return beeps_; }
  int presents() const { return presents_; }
  // The screen as it stood each time the program waited for a key, in order;
  // the last one is what the user saw when the script ran out.
  const std::vector<pc::Screen>& screens_at_waits() const { return waits_; }
  const pc::Screen& last_wait() const { return waits_.back(); }

  // pc::Backend
  int rows() const override { return rows_; }
  int video_mode() const override { return mode_; }
  void TakeOver(const pc::Screen&) override { taken_over_ = true; }
  void Release() override { taken_over_ = false; }
  bool taken_over() const override { return taken_over_; }
  void Present(const pc::Screen&) override { ++presents_; }
  pc::Key WaitKey(const pc::Screen& screen) override;
  bool KeyWaiting(const pc::Screen& screen) override;
  std::uint8_t ShiftState() override { return shift_; }
  void Beep(int, int) override { ++beeps_; }
  void WritePlain(std::string_view cp437) override { plain_ += cp437; }
  pc::MouseClick last_click() const override { return last_click_; }

 private:
  struct Event {
    bool is_key = true;
    pc::Key key;
    bool scroll_on = false;
    bool is_click = false;
    pc::MouseClick click;
    std::function<void()> action;
  };
  void ApplyLeadingScrollEvents();

  int rows_;
  int mode_;
  bool taken_over_ = false;
  std::deque<Event> script_;
  std::uint8_t shift_ = 0;
  std::string plain_;
  int beeps_ = 0;
  int presents_ = 0;
  pc::MouseClick last_click_;
  std::vector<pc::Screen> waits_;
};

}  // namespace headless
