// console_probe: the console backend on its own, for the tmux tests under
// wine. Row 1 holds a blinking word and row 2 a steady one; each key read is
// written on row 4 as "key CH SCAN" (decimal) until Esc, then the same lines
// again as plain text once the console is given back, below the line the
// probe wrote before it took the console over. "m" puts a click at row 3,
// column 10 into the console's input; "n" makes the window 60 x 20, and 1.5 s
// later 80 x 25 again, each with its size event; "s" puts Scroll Lock into
// the input and shows the shift state after it; "z" crashes the probe.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/pc/bios_keys.h"
#include "platform/pc/screen.h"
#include "platform/termcore/open_terminal.h"

namespace {

// What a console without mouse or size reports (wine's in a terminal) cannot
// deliver itself: a left click at the 0-based cell (x, y), and a window of
// another size with its size event.
void InjectClick(SHORT x, SHORT y) {
  INPUT_RECORD click{};
  click.EventType = MOUSE_EVENT;
  click.Event.MouseEvent.dwMousePosition = {x, y};
  click.Event.MouseEvent.dwButtonState = FROM_LEFT_1ST_BUTTON_PRESSED;
  DWORD written = 0;
  WriteConsoleInputW(GetStdHandle(STD_INPUT_HANDLE), &click, 1, &written);
}

// Scroll Lock pressed and switched on, as the console reports the real key.
void InjectScrollLock() {
  INPUT_RECORD press{};
  press.EventType = KEY_EVENT;
  press.Event.KeyEvent.bKeyDown = TRUE;
  press.Event.KeyEvent.wRepeatCount = 1;
  press.Event.KeyEvent.wVirtualKeyCode = VK_SCROLL;
  press.Event.KeyEvent.wVirtualScanCode = 0x46;
  press.Event.KeyEvent.dwControlKeyState = SCROLLLOCK_ON;
  DWORD written = 0;
  WriteConsoleInputW(GetStdHandle(STD_INPUT_HANDLE), &press, 1, &written);
}

void ResizeWindow(SHORT columns, SHORT lines) {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  const SMALL_RECT window{0, 0, static_cast<SHORT>(columns - 1), static_cast<SHORT>(lines - 1)};
  SetConsoleWindowInfo(out, TRUE, &window);
  INPUT_RECORD size{};
  size.EventType = WINDOW_BUFFER_SIZE_EVENT;
  size.Event.WindowBufferSizeEvent.dwSize = {columns, lines};
  DWORD written = 0;
  WriteConsoleInputW(GetStdHandle(STD_INPUT_HANDLE), &size, 1, &written);
}

}  // namespace

int main() {
  auto backend = term::OpenTerminal("console_probe");
  backend->WritePlain("before the probe\r\n");
  pc::Screen screen(backend->rows(), backend->video_mode());
  screen.Write(1, 1, "BLINKING", 0x9E);  // bright yellow on blue, blinking
  screen.Write(2, 1, "STEADY", 0x1E);
  backend->TakeOver(screen);
  std::string log;
  backend->SetMouseReporting(true);
  for (;;) {
    const pc::Key key = backend->WaitKey(screen);
    if (key == pc::keys::kEsc) break;
    if (key.ch == 'm') InjectClick(9, 2);
    if (key.ch == 's') InjectScrollLock();
    if (key.ch == 'z') RaiseException(EXCEPTION_ACCESS_VIOLATION, 0, 0, nullptr);  // a crash
    if (key.ch == 'n') {
      // Keys are not taken while the window is too small; the size comes back by itself.
      ResizeWindow(60, 20);
      std::thread([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        ResizeWindow(80, 25);
      }).detach();
    }
    std::string line = "key " + std::to_string(key.ch) + " " + std::to_string(key.scan);
    if (key == pc::Key{0, pc::kMouseClickScan}) {
      line += " at " + std::to_string(backend->last_click().row) + " " +
              std::to_string(backend->last_click().col);
    }
    if (key.ch == 's') line += " shift " + std::to_string(backend->ShiftState());
    line += "      ";
    screen.Write(4, 1, line, 0x07);
    log += line + "\r\n";
  }
  backend->Release();
  backend->WritePlain(log);
  return 0;
}
