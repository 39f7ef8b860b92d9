/*
 * Shows a pc::Screen in a console window and turns console input records into BIOS keys. Drawing
 * runs from Present through UpdateSize to either PaintNotice or one block write of converted
 * cells. Input runs from ReadAvailable through Handle into pending_, where WaitKey takes keys out
 * and KeyWaiting only looks. The two paths meet in drawn_valid_, which a resize or a key for the
 * notice clears so that the next Present draws again. Present does nothing before TakeOver, and
 * Release gives the console back and then prints the text held meanwhile.
 */
#include "platform/wincon/console_backend.h"

#include <algorithm>

#include "platform/dos/code_page_437.h"
#include "platform/dos/program_exit.h"
#include "platform/pc/bios_keys.h"
#include "platform/termcore/size_notice.h"
#include "platform/wincon/console_cells.h"
#include "platform/wincon/console_keys.h"

namespace wincon {
namespace {

// Half a blink cycle: the PC's blink runs at about 1.9 Hz.
constexpr ULONGLONG kBlinkHalfMs = 267;
// A polling loop that finds nothing this many times running, with the screen
// unchanged, waits this long between polls so that it does not spin.
constexpr int kBusyPolls = 100;
constexpr DWORD kIdlePollWaitMs = 10;
// Limits one read, not the total: with 150 records waiting, ReadAvailable takes 64, 64 and 22.
constexpr DWORD kReadBatch = 64;

// Raw keys, mouse and window-size events; no echo, no line editing, Ctrl+C a
// key; QuickEdit off so that clicks reach the program.
constexpr DWORD kTakenOverInput = ENABLE_WINDOW_INPUT | ENABLE_MOUSE_INPUT | ENABLE_EXTENDED_FLAGS;

// GetConsoleMode fails on a handle that is not a console, so a file or pipe gives false.
bool IsConsole(HANDLE h) {
  DWORD mode = 0;
  return GetConsoleMode(h, &mode) != 0;
}

// Percentage of the cell the cursor fills. The hidden cursor gets a size too, because the console
// accepts only 1 to 100 even for an invisible one.
DWORD CursorSize(pc::CursorShape shape) {
  switch (shape) {
    case pc::CursorShape::kHidden:
    case pc::CursorShape::kNormal: return 15;
    case pc::CursorShape::kInsert: return 50;
    case pc::CursorShape::kBlock: return 100;
  }
  return 15;
}

// The console's glyph for plain text: controls that act keep acting, every
// other control shows its CP437 glyph, so that no text can send the console
// commands.
wchar_t PlainGlyph(unsigned char byte) {
  switch (byte) {
    case '\a':
    case '\b':
    case '\t':
    case '\n':
    case '\r': return static_cast<wchar_t>(byte);
    default: return static_cast<wchar_t>(dos::Cp437ToUnicode(byte));
  }
}

}  // namespace

ConsoleBackend::ConsoleBackend(Options options)
    : options_(options),
      output_is_console_(IsConsole(options.out)),
      input_is_console_(IsConsole(options.in)),
      draw_(options.out) {}

ConsoleBackend::~ConsoleBackend() { Release(); }

int ConsoleBackend::video_mode() const {
  return options_.monochrome ? pc::kModeMono : pc::kModeColour80;
}

void ConsoleBackend::TakeOver(const pc::Screen& screen) {
  if (taken_over_) return;
  // The state has to be captured before the buffer and mode change below, and the emergency
  // restore is armed before the first of those changes.
  saved_.Capture(options_.in, options_.out);
  emergency::Arm(saved_);
  UseOwnBuffer();
  SetConsoleMode(options_.in, kTakenOverInput);
  // Drops whatever was typed before the program had the screen.
  FlushConsoleInputBuffer(options_.in);
  // The low bit of GetKeyState is the toggle. Without this, a Scroll Lock switched on earlier
  // would go unnoticed until the first key or mouse record.
  shift_state_ = (GetKeyState(VK_SCROLL) & 1) != 0 ? pc::kScrollLockBit : 0;
  taken_over_ = true;
  pending_.clear();
  drawn_valid_ = false;
  // Must follow UseOwnBuffer, since it measures draw_, and precede the blanking, which relies on
  // window_.
  UpdateSize();
  // Whatever the window shows beyond the 80 x 25 screen is blanked once.
  DWORD written = 0;
  const DWORD width = static_cast<DWORD>(window_.Right - window_.Left + 1);
  for (SHORT y = window_.Top; y <= window_.Bottom; ++y) {
    FillConsoleOutputCharacterW(draw_, L' ', width, COORD{window_.Left, y}, &written);
    FillConsoleOutputAttribute(draw_, 0x07, width, COORD{window_.Left, y}, &written);
  }
  Present(screen);
}

void ConsoleBackend::Release() {
  if (!taken_over_) return;
  // Processed input on now means Ctrl-Break checking was switched back on
  // while the screen was taken over; the console keeps that.
  DWORD now = 0;
  // Read before Restore overwrites the mode. kTakenOverInput leaves this flag out, so finding it
  // set means it was switched on since TakeOver.
  const bool interrupt_on =
      GetConsoleMode(options_.in, &now) != 0 && (now & ENABLE_PROCESSED_INPUT) != 0;
  // Cleared first so that the WritePlain call at the end prints the held text instead of holding
  // it again.
  taken_over_ = false;
  emergency::Disarm();
  saved_.Restore();
  if (own_buffer_ != INVALID_HANDLE_VALUE) {
    CloseHandle(own_buffer_);
    own_buffer_ = INVALID_HANDLE_VALUE;
  }
  draw_ = options_.out;
  if (interrupt_on) {
    // Adds the flag to the restored mode, leaving the other restored flags alone.
    DWORD mode = 0;
    if (GetConsoleMode(options_.in, &mode))
      SetConsoleMode(options_.in, mode | ENABLE_PROCESSED_INPUT);
  }
  pending_.clear();
  if (!held_plain_.empty()) {
    std::string held;
    held.swap(held_plain_);
    WritePlain(held);
  }
}

void ConsoleBackend::UseOwnBuffer() {
  // Set first, so that each early return below leaves the user's buffer as the drawing target.
  draw_ = options_.out;
  CONSOLE_SCREEN_BUFFER_INFO user{};
  if (!GetConsoleScreenBufferInfo(options_.out, &user)) return;
  HANDLE own =
      CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (own == INVALID_HANDLE_VALUE) return;
  // No scroll-back of its own: the buffer is the window the user sees.
  const SMALL_RECT& w = user.srWindow;
  const COORD size{static_cast<SHORT>(w.Right - w.Left + 1),
                   static_cast<SHORT>(w.Bottom - w.Top + 1)};
  const SMALL_RECT window{0, 0, static_cast<SHORT>(size.X - 1), static_cast<SHORT>(size.Y - 1)};
  // A buffer cannot be made smaller than its window. When the size is refused, the window is
  // shrunk first and the size tried again.
  if (!SetConsoleScreenBufferSize(own, size)) {
    SetConsoleWindowInfo(own, TRUE, &window);
    SetConsoleScreenBufferSize(own, size);
  }
  SetConsoleWindowInfo(own, TRUE, &window);
  // Drawing into a buffer that is not active would show nothing, so it is given up and draw_ stays
  // on the user's buffer.
  if (!SetConsoleActiveScreenBuffer(own)) {
    CloseHandle(own);
    return;
  }
  own_buffer_ = own;
  draw_ = own;
}

void ConsoleBackend::UpdateSize() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(draw_, &info)) return;
  const SMALL_RECT& w = info.srWindow;
  // A scrolled window counts as well as a resized one, because the cells are placed relative to
  // its top left corner.
  if (w.Left != window_.Left || w.Top != window_.Top || w.Right != window_.Right ||
      w.Bottom != window_.Bottom) {
    window_ = w;
    drawn_valid_ = false;
  }
  too_small_ =
      term::TooSmall(window_.Right - window_.Left + 1, window_.Bottom - window_.Top + 1, rows());
  if (!too_small_) too_small_keys_.Reset();
}

// At tick 1000, 1000 / 267 is 3, which is odd: the off phase.
bool ConsoleBackend::BlinkOffPhase() const { return (GetTickCount64() / kBlinkHalfMs) % 2 == 1; }

DWORD ConsoleBackend::UntilBlinkChange() const {
  // At tick 1000 the remainder is 199, so 68 ms are left. The result lies between 1 and 267, never
  // 0, so a wait on it cannot turn into a busy loop.
  return static_cast<DWORD>(kBlinkHalfMs - GetTickCount64() % kBlinkHalfMs);
}

void ConsoleBackend::PaintNotice() {
  const int columns = window_.Right - window_.Left + 1;
  const int lines = window_.Bottom - window_.Top + 1;
  DWORD written = 0;
  for (int y = 0; y < lines; ++y) {
    const COORD at{window_.Left, static_cast<SHORT>(window_.Top + y)};
    FillConsoleOutputCharacterW(draw_, L' ', static_cast<DWORD>(columns), at, &written);
    FillConsoleOutputAttribute(draw_, 0x07, static_cast<DWORD>(columns), at, &written);
  }
  for (const term::NoticeLine& line :
       term::TooSmallNotice(columns, lines, rows(), too_small_keys_.asking())) {
    const std::wstring text(line.text.begin(), line.text.end());
    // Notice lines count rows and columns from 1, the console from 0.
    const COORD at{static_cast<SHORT>(window_.Left + line.col - 1),
                   static_cast<SHORT>(window_.Top + line.row - 1)};
    WriteConsoleOutputCharacterW(draw_, text.c_str(), static_cast<DWORD>(text.size()), at,
                                 &written);
  }
  CONSOLE_CURSOR_INFO hidden{15, FALSE};
  SetConsoleCursorInfo(draw_, &hidden);
}

void ConsoleBackend::Present(const pc::Screen& screen) {
  if (!taken_over_) return;
  UpdateSize();
  if (too_small_) {
    // The notice is painted once and then left. Getting back to the real screen takes a size
    // change, which clears drawn_valid_ in UpdateSize.
    if (!drawn_valid_) PaintNotice();
    drawn_valid_ = true;
    drawn_generation_ = 0;
    return;
  }
  // Stays false when nothing blinks, so a steady screen is not redrawn at every half cycle.
  const bool off_phase = AnyBlinking(screen) && BlinkOffPhase();
  if (drawn_valid_ && drawn_generation_ == screen.generation() && drawn_blink_off_ == off_phase) {
    return;
  }
  ToCells(screen, options_.monochrome, off_phase, cells_);
  const COORD size{static_cast<SHORT>(pc::Screen::kColumns), static_cast<SHORT>(screen.rows())};
  SMALL_RECT region{window_.Left, window_.Top,
                    static_cast<SHORT>(window_.Left + pc::Screen::kColumns - 1),
                    static_cast<SHORT>(window_.Top + screen.rows() - 1)};
  WriteConsoleOutputW(draw_, cells_.data(), size, COORD{0, 0}, &region);
  const bool visible = screen.cursor_shape() != pc::CursorShape::kHidden;
  CONSOLE_CURSOR_INFO cursor{CursorSize(screen.cursor_shape()), visible ? TRUE : FALSE};
  SetConsoleCursorInfo(draw_, &cursor);
  if (visible) {
    SetConsoleCursorPosition(draw_,
                             COORD{static_cast<SHORT>(window_.Left + screen.cursor_col() - 1),
                                   static_cast<SHORT>(window_.Top + screen.cursor_row() - 1)});
  }
  drawn_generation_ = screen.generation();
  drawn_blink_off_ = off_phase;
  drawn_valid_ = true;
}

void ConsoleBackend::Handle(const INPUT_RECORD& record) {
  switch (record.EventType) {
    case KEY_EVENT: {
      const KEY_EVENT_RECORD& k = record.Event.KeyEvent;
      // Taken from releases and lone modifier keys too, before the translation below can return
      // without a key.
      shift_state_ = ShiftStateOf(k.dwControlKeyState);
      const KeyEvent event{k.wVirtualKeyCode, k.wVirtualScanCode,
                           static_cast<char16_t>(k.uChar.UnicodeChar), k.dwControlKeyState};
      const auto key = k.bKeyDown ? TranslateKey(event) : TranslateKeyUp(event);
      if (!key) return;
      if (taken_over_ && too_small_) {
        // Only the notice's own keys count; see term::TooSmallKeys. A key
        // given on a release (Alt+numpad's character) is not one of them.
        if (!k.bKeyDown) return;
        switch (too_small_keys_.OnKey(*key, HasUnsavedChanges())) {
          case term::TooSmallKeys::Outcome::kDropped: return;
          case term::TooSmallKeys::Outcome::kRedraw: drawn_valid_ = false; return;
          // The exception passes through ReadAvailable to whoever called WaitKey, KeyWaiting or
          // ShiftState.
          case term::TooSmallKeys::Outcome::kLeave: throw dos::ProgramExit{0};
        }
        return;
      }
      // The console may fold the repeats of a held key into one record; a count of 0 still gives
      // one key.
      const WORD repeat = k.bKeyDown ? std::max<WORD>(k.wRepeatCount, 1) : 1;
      for (WORD i = 0; i < repeat; ++i) pending_.push_back(*key);
      return;
    }
    case MOUSE_EVENT: {
      const MOUSE_EVENT_RECORD& m = record.Event.MouseEvent;
      shift_state_ = ShiftStateOf(m.dwControlKeyState);
      // Zero event flags mean a button change, not a move, a wheel turn or the second press of a
      // double click.
      if (!mouse_reporting() || too_small_ || m.dwEventFlags != 0 ||
          (m.dwButtonState & FROM_LEFT_1ST_BUTTON_PRESSED) == 0) {
        return;
      }
      const int row = m.dwMousePosition.Y - window_.Top + 1;
      const int col = m.dwMousePosition.X - window_.Left + 1;
      if (row < 1 || row > rows() || col < 1 || col > pc::Screen::kColumns) return;
      last_click_ = {row, col};
      pending_.push_back({0, pc::kMouseClickScan});
      return;
    }
    case WINDOW_BUFFER_SIZE_EVENT: UpdateSize(); return;
    default: return;
  }
}

void ConsoleBackend::ReadAvailable() {
  // Reading a pipe here could block, so WaitKey alone reads input that is not a console.
  if (!input_is_console_) return;
  for (;;) {
    DWORD waiting = 0;
    // ReadConsoleInputW blocks on an empty queue, hence the count first.
    if (!GetNumberOfConsoleInputEvents(options_.in, &waiting) || waiting == 0) return;
    INPUT_RECORD records[kReadBatch];
    DWORD got = 0;
    if (!ReadConsoleInputW(options_.in, records, std::min(waiting, kReadBatch), &got) || got == 0) {
      return;
    }
    for (DWORD i = 0; i < got; ++i) Handle(records[i]);
  }
}

pc::Key ConsoleBackend::WaitKey(const pc::Screen& screen) {
  for (;;) {
    if (!pending_.empty()) {
      pc::Key key = pending_.front();
      pending_.pop_front();
      return key;
    }
    // Shows the program's latest output before sleeping and, after a timeout, the new blink phase.
    Present(screen);
    if (!input_is_console_) {
      // Input from a file or pipe: one byte is one key.
      unsigned char byte = 0;
      DWORD got = 0;
      // End of input ends the program, as no key could ever come.
      if (!ReadFile(options_.in, &byte, 1, &got, nullptr) || got == 0) throw dos::ProgramExit{1};
      pending_.push_back({byte, pc::keys::ScanCodeOf(static_cast<char>(byte))});
      continue;
    }
    const DWORD wait = taken_over_ && AnyBlinking(screen) ? UntilBlinkChange() : INFINITE;
    const DWORD ready = WaitForSingleObject(options_.in, wait);
    if (ready == WAIT_TIMEOUT) continue;
    if (ready != WAIT_OBJECT_0) throw dos::ProgramExit{1};  // the console has gone
    // May add no key, for instance after a release; the loop then waits again.
    ReadAvailable();
  }
}

bool ConsoleBackend::KeyWaiting(const pc::Screen& screen) {
  if (!pending_.empty()) return true;
  Present(screen);
  // A changed screen means the program is working, not just polling, so the count starts over.
  if (screen.generation() != last_poll_generation_) {
    last_poll_generation_ = screen.generation();
    idle_polls_ = 0;
  }
  // The 101st fruitless poll is the first to wait; input ends the wait early.
  if (++idle_polls_ > kBusyPolls && input_is_console_) {
    WaitForSingleObject(options_.in, kIdlePollWaitMs);
  }
  const std::uint8_t before = shift_state_;
  ReadAvailable();
  if (shift_state_ != before) idle_polls_ = 0;
  if (!pending_.empty()) idle_polls_ = 0;
  return !pending_.empty();
}

std::uint8_t ConsoleBackend::ShiftState() {
  // Brings the state up to date; keys met on the way stay queued in pending_.
  ReadAvailable();
  return shift_state_;
}

void ConsoleBackend::Beep(int hz, int ms) {
  // The range ::Beep accepts; it returns only when the tone is over.
  if (hz >= 37 && hz <= 32767 && ms > 0) {
    ::Beep(static_cast<DWORD>(hz), static_cast<DWORD>(ms));
  } else {
    MessageBeep(MB_OK);
  }
}

void ConsoleBackend::WriteOut(std::string_view cp437) {
  if (!output_is_console_) {
    // A file or pipe gets the bytes as the program wrote them.
    DWORD put = 0;
    // WriteFile may take only part of the text, so the rest is offered again until an error or a
    // write of nothing.
    while (!cp437.empty() &&
           WriteFile(options_.out, cp437.data(), static_cast<DWORD>(cp437.size()), &put, nullptr) &&
           put > 0) {
      cp437.remove_prefix(put);
    }
    return;
  }
  std::wstring wide;
  wide.reserve(cp437.size());
  for (char c : cp437) wide += PlainGlyph(static_cast<unsigned char>(c));
  DWORD put = 0;
  WriteConsoleW(options_.out, wide.data(), static_cast<DWORD>(wide.size()), &put, nullptr);
}

void ConsoleBackend::WritePlain(std::string_view cp437) {
  if (taken_over_) {
    held_plain_ += cp437;  // shown once the screen is given back
    return;
  }
  WriteOut(cp437);
}

}  // namespace wincon
