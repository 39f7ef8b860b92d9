#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/backend.h"
#include "platform/termcore/size_notice.h"
#include "platform/wincon/console_state.h"

namespace wincon {

// The PC on the Windows console, through the console API. Until TakeOver()
// (and after Release()) the console is left alone and console text goes out
// as plain lines. While taken over the 80 x 25 cells are written with
// WriteConsoleOutputW at the window's top left, and input comes from
// ReadConsoleInputW with processed input off: Ctrl+C is a key, every key
// carries its scan code and the Shift, Ctrl, Alt and lock states, Scroll Lock
// included. The screen is drawn in a screen buffer of the program's own, made
// active while it runs, so that the user's buffer (its text, cursor and
// scroll-back) is never written, and a process ended from outside leaves it
// as it was. What the console had before is saved and put back on Release and
// on every other way the process ends (console_state.h).
class ConsoleBackend : public pc::Backend {
 public:
  struct Options {
    HANDLE in = INVALID_HANDLE_VALUE;
    HANDLE out = INVALID_HANDLE_VALUE;
    bool monochrome = false;  // NO_COLOR
  };

  explicit ConsoleBackend(Options options);
  ~ConsoleBackend() override;
  ConsoleBackend(const ConsoleBackend&) = delete;
  ConsoleBackend& operator=(const ConsoleBackend&) = delete;

  int rows() const override { return 25; }
  int video_mode() const override;

  void TakeOver(const pc::Screen& screen) override;
  void Release() override;
  bool taken_over() const override { return taken_over_; }

  void Present(const pc::Screen& screen) override;
  pc::Key WaitKey(const pc::Screen& screen) override;
  bool KeyWaiting(const pc::Screen& screen) override;
  std::uint8_t ShiftState() override;
  void Beep(int hz, int ms) override;
  pc::MouseClick last_click() const override { return last_click_; }
  void WritePlain(std::string_view cp437) override;

 private:
  // Takes every input event waiting, without blocking; keys go to pending_.
  void ReadAvailable();
  void Handle(const INPUT_RECORD& record);
  void UpdateSize();
  void PaintNotice();
  bool BlinkOffPhase() const;
  DWORD UntilBlinkChange() const;
  void WriteOut(std::string_view cp437);
  // Makes the program's own screen buffer, the size of the user's window,
  // and makes it active; draws into the user's buffer when that fails.
  void UseOwnBuffer();

  Options options_;
  bool output_is_console_ = false;
  bool input_is_console_ = false;
  bool taken_over_ = false;
  SavedConsole saved_;
  HANDLE own_buffer_ = INVALID_HANDLE_VALUE;
  HANDLE draw_ = INVALID_HANDLE_VALUE;  // where the screen is drawn
  std::deque<pc::Key> pending_;
  std::uint8_t shift_state_ = 0;
  pc::MouseClick last_click_;
  SMALL_RECT window_{};
  bool too_small_ = false;
  term::TooSmallKeys too_small_keys_;
  // What was last drawn, so that an unchanged screen is not drawn again.
  std::uint64_t drawn_generation_ = 0;
  bool drawn_blink_off_ = false;
  bool drawn_valid_ = false;
  std::vector<CHAR_INFO> cells_;
  std::string held_plain_;  // console text written while taken over
  std::uint64_t last_poll_generation_ = 0;
  int idle_polls_ = 0;
};

}  // namespace wincon
