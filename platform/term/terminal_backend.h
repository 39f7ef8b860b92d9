#pragma once

#include <termios.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pc/backend.h"
#include "platform/term/curses_input.h"
#include "platform/term/curses_painter.h"
#include "platform/term/key_decoder.h"
#include "platform/term/plain_text.h"
#include "platform/term/row_view.h"
#include "platform/termcore/size_notice.h"

struct screen;  // ncurses' SCREEN

namespace term {

// The PC on a real terminal, through ncursesw. Until TakeOver() (and after
// Release()) the terminal is left alone and console text goes to standard
// output as plain lines; while taken over the terminal is in raw mode on its
// alternate screen, so Ctrl+C arrives as the key 3 and the signal handlers
// of emergency_restore.h guard the way back.
//
// Scroll Lock: on the Linux console the keyboard's own Scroll Lock state is
// read; everywhere, Ctrl+Alt+S (Esc then Ctrl+S) flips the Scroll Lock bit of
// the shift state. The program never receives Ctrl+Alt+S as a key.
class TerminalBackend : public pc::Backend {
 public:
  struct Options {
    std::FILE* in = nullptr;
    std::FILE* out = nullptr;
    std::string term_name;
    int colours = 0;
    bool monochrome = false;  // NO_COLOR, or a terminal without colours
    bool utf8 = false;        // the locale's character set is UTF-8
    int esc_delay_ms = 25;
    FKeyLayout layout = FKeyLayout::kXterm;
    bool console_leds = false;  // the Linux console: read the lock LEDs
    bool mouse = true;          // mouse reports may be asked for (MouseReportingUsable)
  };

  explicit TerminalBackend(Options options);
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  // A DOS text screen: 25 rows, whatever the terminal's height. A terminal
  // of 24 lines shows it through a view of 24 rows (row_view.h); a smaller
  // one shows a notice instead, where Esc leaves the program.
  int rows() const override { return 25; }
  int needed_lines() const { return rows() - 1; }
  int video_mode() const override;

  void TakeOver(const pc::Screen& screen) override;
  void Release() override;
  bool taken_over() const override { return curses_ != nullptr; }

  void Present(const pc::Screen& screen) override;
  pc::Key WaitKey(const pc::Screen& screen) override;
  bool KeyWaiting(const pc::Screen& screen) override;
  std::uint8_t ShiftState() override;
  void Beep(int hz, int ms) override;
  void SetMouseReporting(bool on) override;
  pc::MouseClick last_click() const override { return last_click_; }
  void WritePlain(std::string_view cp437) override;

 private:
  std::optional<pc::Key> Accept(const Decoded& decoded);
  void UpdateSize();
  void ApplyMouse();
  std::string ResetSequence() const;
  unsigned ReadLeds() const;
  bool OutputHeld() const;
  bool InputGone() const;
  void TakeBackAfterStop();
  int IdlePollTimeout(const pc::Screen& screen);
  pc::Key PlainWaitKey();
  bool PlainKeyWaiting();
  void WriteOut(std::string_view bytes);

  Options options_;
  int out_fd_;
  int in_fd_;
  termios original_modes_{};  // as found when the backend was made
  bool have_original_ = false;
  termios found_modes_{};  // as found by the last TakeOver
  bool have_found_ = false;

  struct screen* curses_ = nullptr;
  std::optional<CursesInput> input_;
  CursesPainter painter_;
  KeyDecoder decoder_;
  PlainText plain_;
  std::string held_plain_;  // console text written while taken over

  std::deque<pc::Key> pending_;
  bool too_small_ = false;
  TooSmallKeys too_small_keys_;
  RowView view_;
  int columns_ = 0;
  int lines_ = 0;
  bool scroll_toggled_ = false;
  pc::MouseClick last_click_;
  std::uint64_t last_poll_generation_ = 0;
  int idle_polls_ = 0;
};

}  // namespace term
