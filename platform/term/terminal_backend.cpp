#include "platform/term/terminal_backend.h"

#include <curses.h>
#include <linux/kd.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "platform/dos/program_exit.h"
#include "platform/termcore/size_notice.h"
#include "platform/termcore/terminal_settings.h"
#include "platform/termrestore/emergency_restore.h"

namespace term {
namespace {

// A polling loop (waiting for a key while watching Scroll Lock) that finds
// nothing this many times running, with the screen unchanged, is given
// short waits so that it does not spin the processor.
constexpr int kBusyPolls = 100;
constexpr int kIdlePollWaitMs = 10;
// On the Linux console, a blocking read looks at the keyboard LEDs this often.
constexpr int kConsoleLedPollMs = 100;

// Mouse reporting off, in all the forms ncurses may have switched on.
constexpr std::string_view kMouseOff = "\x1b[?1000l\x1b[?1002l\x1b[?1003l\x1b[?1006l";

std::string Capability(const char* name) {
  char* value = tigetstr(name);
  // tigetstr answers (char*)-1 for a capability that is not a string.
  // NOLINTNEXTLINE(performance-no-int-to-ptr): that value is ncurses' own.
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return WithoutPadding(value);
}

}  // namespace

TerminalBackend::TerminalBackend(Options options)
    : options_(std::move(options)),
      out_fd_(fileno(options_.out)),
      in_fd_(fileno(options_.in)),
      painter_(options_.colours, options_.monochrome, options_.utf8),
      plain_(options_.utf8) {
  have_original_ = tcgetattr(out_fd_, &original_modes_) == 0;
}

TerminalBackend::~TerminalBackend() { Release(); }

int TerminalBackend::video_mode() const {
  return options_.monochrome ? pc::kModeMono : pc::kModeColour80;
}

void TerminalBackend::WriteOut(std::string_view bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), options_.out);
  std::fflush(options_.out);
}

void TerminalBackend::TakeOver(const pc::Screen& screen) {
  if (curses_ != nullptr) return;
  WriteOut(plain_.Flush());
  have_found_ = tcgetattr(out_fd_, &found_modes_) == 0;
  termios shell_modes = found_modes_;
  if (have_original_) {
    // A crash must not leave the interrupt key switched off either.
    shell_modes.c_lflag =
        (shell_modes.c_lflag & ~static_cast<tcflag_t>(ISIG)) | (original_modes_.c_lflag & ISIG);
  }
  // Installed before ncurses starts, so that it keeps its own handlers for
  // these signals out of the way.
  emergency::Arm(out_fd_, shell_modes, isatty(STDERR_FILENO) != 0);

  curses_ = newterm(options_.term_name.c_str(), options_.out, options_.in);
  if (curses_ == nullptr) {
    emergency::Disarm();
    std::cerr << "Cannot use the terminal \"" << options_.term_name << "\" full-screen\n";
    throw dos::ProgramExit{1};
  }
  set_term(curses_);
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  set_escdelay(options_.esc_delay_ms);
  input_.emplace(stdscr, options_.layout);
  input_->DefineFallbackKeys();
  painter_.Start();
  decoder_.set_mouse_reporting(mouse_reporting());
  ApplyMouse();
  emergency::SetResetSequence(ResetSequence());
  pending_.clear();
  columns_ = lines_ = -1;
  UpdateSize();
  Present(screen);
}

std::string TerminalBackend::ResetSequence() const {
  std::string reset = Capability("sgr0") + Capability("cnorm") + Capability("rmkx");
  if (!Capability("kmous").empty()) reset += kMouseOff;
  std::string leave = Capability("rmcup");
  // Without an alternate screen, at least start the shell on a fresh line.
  reset += leave.empty() ? std::string("\r\n") : leave;
  return reset;
}

void TerminalBackend::Release() {
  if (curses_ == nullptr) return;
  // Raw mode keeps the interrupt key off; if it is on now, Ctrl-Break
  // checking was switched back on while the screen was taken over (a
  // program end unwinding past the break state before the terminal is
  // released), and the terminal must keep it.
  termios now{};
  const bool interrupt_on = tcgetattr(out_fd_, &now) == 0 && (now.c_lflag & ISIG) != 0;
  mousemask(0, nullptr);
  endwin();
  delscreen(curses_);
  curses_ = nullptr;
  input_.reset();
  if (have_found_) {
    termios restore = found_modes_;
    if (interrupt_on) restore.c_lflag |= ISIG;
    tcsetattr(out_fd_, TCSANOW, &restore);
  }
  emergency::Disarm();
  pending_.clear();
  if (!held_plain_.empty()) {
    std::string held;
    held.swap(held_plain_);
    WritePlain(held);
  }
}

void TerminalBackend::UpdateSize() {
  int lines = 0;
  int columns = 0;
  getmaxyx(stdscr, lines, columns);
  if (lines == lines_ && columns == columns_) return;
  lines_ = lines;
  columns_ = columns;
  too_small_ = TooSmall(columns, lines, needed_lines());
  if (!too_small_) too_small_keys_.Reset();
  view_.Resize(lines, rows());
  werase(stdscr);
  painter_.Invalidate();
}

void TerminalBackend::ApplyMouse() {
  if (curses_ == nullptr) return;
  if (mouse_reporting() && options_.mouse) {
    mouseinterval(0);  // report the press at once, not after a click delay
    mousemask(BUTTON1_PRESSED | BUTTON1_CLICKED, nullptr);
  } else {
    mousemask(0, nullptr);
  }
}

void TerminalBackend::SetMouseReporting(bool on) {
  pc::Backend::SetMouseReporting(on);
  decoder_.set_mouse_reporting(on);
  ApplyMouse();
}

unsigned TerminalBackend::ReadLeds() const {
  if (!options_.console_leds) return 0;
  char flags = 0;
  if (ioctl(in_fd_, KDGKBLED, &flags) == 0) return static_cast<unsigned>(flags) & 7u;
  if (ioctl(in_fd_, KDGETLED, &flags) == 0) return static_cast<unsigned>(flags) & 7u;
  return 0;
}

bool TerminalBackend::OutputHeld() const {
  // The console's Scroll Lock also holds its output: a write would block
  // until it is released, so drawing waits for that instead.
  return options_.console_leds && (ReadLeds() & kLedScroll) != 0;
}

std::uint8_t TerminalBackend::ShiftState() {
  return ShiftStateFrom(options_.console_leds, ReadLeds(), scroll_toggled_);
}

void TerminalBackend::Present(const pc::Screen& screen) {
  if (curses_ == nullptr || OutputHeld()) return;
  if (too_small_) {
    painter_.PaintNotice(columns_, lines_, needed_lines(), too_small_keys_.asking());
  } else {
    view_.Follow(screen);
    painter_.Paint(screen, view_.top(), view_.height());
  }
  wnoutrefresh(stdscr);
  doupdate();
}

std::optional<pc::Key> TerminalBackend::Accept(const Decoded& decoded) {
  switch (decoded.kind) {
    case Decoded::Kind::kNothing: return std::nullopt;
    case Decoded::Kind::kScrollLockToggle: scroll_toggled_ = !scroll_toggled_; return std::nullopt;
    case Decoded::Kind::kResize: UpdateSize(); return std::nullopt;
    case Decoded::Kind::kKey: break;
  }
  if (too_small_) {
    // Only the notice's own keys count; see TooSmallKeys.
    if (too_small_keys_.OnKey(decoded.key, HasUnsavedChanges()) == TooSmallKeys::Outcome::kLeave) {
      // The user's own choice to end the run: the terminal is given back on
      // the way out, as at every program end.
      throw dos::ProgramExit{0};
    }
    return std::nullopt;
  }
  if (decoded.key == pc::Key{0, pc::kMouseClickScan}) {
    // The click's line in the terminal, as a row of the PC screen in view.
    if (decoded.click.row < 1 || decoded.click.row > view_.height() || decoded.click.col < 1 ||
        decoded.click.col > pc::Screen::kColumns) {
      return std::nullopt;
    }
    last_click_ = {view_.PcRow(decoded.click.row), decoded.click.col};
  }
  return decoded.key;
}

pc::Key TerminalBackend::WaitKey(const pc::Screen& screen) {
  if (!pending_.empty()) {
    pc::Key key = pending_.front();
    pending_.pop_front();
    return key;
  }
  if (curses_ == nullptr) return PlainWaitKey();
  const int timeout = options_.console_leds ? kConsoleLedPollMs : -1;
  for (;;) {
    Present(screen);
    const Decoded decoded = decoder_.Next(*input_, timeout);
    if (decoded.kind == Decoded::Kind::kNothing) {
      if (emergency::Resumed()) TakeBackAfterStop();
      if (InputGone()) throw dos::TerminalGone{};
    }
    if (auto key = Accept(decoded)) return *key;
  }
}

bool TerminalBackend::InputGone() const {
  // A hung-up terminal reads as the end of the input (or EIO) at once, and
  // polls as hung up: waiting on would spin for ever.
  pollfd p{in_fd_, POLLIN, 0};
  return poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void TerminalBackend::TakeBackAfterStop() {
  // While the process was stopped the shell had the terminal. ncurses gives it
  // back its own modes and alternate screen, and draws every cell again, on
  // the first refresh after endwin().
  endwin();
  emergency::SetResetSequence(ResetSequence());
  ApplyMouse();
}

int TerminalBackend::IdlePollTimeout(const pc::Screen& screen) {
  if (screen.generation() != last_poll_generation_) {
    last_poll_generation_ = screen.generation();
    idle_polls_ = 0;
  }
  return ++idle_polls_ > kBusyPolls ? kIdlePollWaitMs : 0;
}

bool TerminalBackend::KeyWaiting(const pc::Screen& screen) {
  if (!pending_.empty()) return true;
  if (curses_ == nullptr) return PlainKeyWaiting();
  Present(screen);
  int timeout = IdlePollTimeout(screen);
  for (;;) {
    Decoded decoded = decoder_.Next(*input_, timeout);
    timeout = 0;
    switch (decoded.kind) {
      case Decoded::Kind::kNothing:
        if (emergency::Resumed()) {
          TakeBackAfterStop();
          Present(screen);
        }
        if (InputGone()) throw dos::TerminalGone{};
        return false;
      case Decoded::Kind::kScrollLockToggle:
        // Reported before any key behind it, so that the poller sees the
        // new state first.
        Accept(decoded);
        idle_polls_ = 0;
        return false;
      case Decoded::Kind::kResize:
        Accept(decoded);
        Present(screen);
        continue;
      case Decoded::Kind::kKey:
        if (auto key = Accept(decoded)) {
          pending_.push_back(*key);
          idle_polls_ = 0;
          return true;
        }
        continue;
    }
  }
}

pc::Key TerminalBackend::PlainWaitKey() {
  // Before the screen is taken over: one byte at a time, without echo.
  std::fflush(options_.out);
  termios saved{};
  const bool have = tcgetattr(in_fd_, &saved) == 0;
  if (have) {
    termios single = saved;
    single.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    single.c_cc[VMIN] = 1;
    single.c_cc[VTIME] = 0;
    tcsetattr(in_fd_, TCSANOW, &single);
  }
  std::optional<pc::Key> key;
  while (!key) {
    unsigned char byte = 0;
    ssize_t n = read(in_fd_, &byte, 1);
    if (n <= 0) break;
    key = CharKey(byte < 0x80 ? byte : 0xFFFD);
  }
  if (have) tcsetattr(in_fd_, TCSANOW, &saved);
  if (!key) throw dos::TerminalGone{};
  return *key;
}

bool TerminalBackend::PlainKeyWaiting() {
  pollfd p{in_fd_, POLLIN, 0};
  return poll(&p, 1, 0) > 0 && (p.revents & POLLIN) != 0;
}

void TerminalBackend::Beep(int, int) {
  // ncurses' beep uses the terminal's bell; the pitch and length of the PC
  // speaker have no equivalent, and waiting out the length would only slow
  // the program down.
  if (curses_ != nullptr) {
    beep();
  } else {
    WriteOut("\a");
  }
}

void TerminalBackend::WritePlain(std::string_view cp437) {
  if (curses_ != nullptr) {
    held_plain_ += cp437;  // shown once the screen is given back
    return;
  }
  WriteOut(plain_.Convert(cp437));
}

}  // namespace term
