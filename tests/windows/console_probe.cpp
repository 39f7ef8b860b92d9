// console_probe: the console backend on its own, for the tmux tests under
// wine. Row 1 holds a blinking word and row 2 a steady one; each key read is
// written on row 4 as "key CH SCAN" (decimal) until Esc, then the same lines
// again as plain text once the console is given back, below the line the
// probe wrote before it took the console over. "m" puts a click at row 3,
// column 10 into the console's input; "n" makes the window 60 x 20, and 1.5 s
// later 80 x 25 again, each with its size event; "s" puts Scroll Lock into
// the input and shows the shift state after it; "b" tells whether the
// user's own screen buffer still holds the line written before ("user kept")
// while the probe draws; "u" puts Alt+numpad 1 3 0 into the input, whose
// character (e acute, CP437 130) arrives with the Alt release; "c" tells the
// backend that changes are pending; "t" makes the window 60 x 20 for good,
// so that only the notice's Esc (and its question) ends the probe, with
// status 0 as Esc does; "z" crashes the probe. "console_probe killed" starts
// a copy of the probe in its own console, ends it by TerminateProcess once it
// has drawn, and tells whether the user's buffer is as it was, every cell and
// the cursor, and which buffer the console shows; its status is 0 when the
// user's buffer is kept.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos/program_exit.h"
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

void InjectKey(WORD virtual_key, WORD scan, wchar_t ch, DWORD state, bool down) {
  INPUT_RECORD key{};
  key.EventType = KEY_EVENT;
  key.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
  key.Event.KeyEvent.wRepeatCount = 1;
  key.Event.KeyEvent.wVirtualKeyCode = virtual_key;
  key.Event.KeyEvent.wVirtualScanCode = scan;
  key.Event.KeyEvent.uChar.UnicodeChar = ch;
  key.Event.KeyEvent.dwControlKeyState = state;
  DWORD written = 0;
  WriteConsoleInputW(GetStdHandle(STD_INPUT_HANDLE), &key, 1, &written);
}

// Alt+1 3 0 on the keypad, as the console reports it: each digit down and
// up with Alt held, then the Alt release carrying the character.
void InjectAltNumpad() {
  const DWORD alt = LEFT_ALT_PRESSED | NUMLOCK_ON;
  InjectKey(VK_MENU, 0x38, 0, alt, true);
  for (const WORD digit : {WORD{VK_NUMPAD1}, WORD{VK_NUMPAD3}, WORD{VK_NUMPAD0}}) {
    InjectKey(digit, 0x4F, 0, alt, true);
    InjectKey(digit, 0x4F, 0, alt, false);
  }
  InjectKey(VK_MENU, 0x38, L'\u00e9', NUMLOCK_ON, false);
}

// True when the user's buffer still begins with `text`. It is reached
// through CONOUT$ opened before the probe took over, a handle of that buffer
// itself (wine's standard output handle follows the active buffer).
bool UserBufferBegins(HANDLE user, const std::wstring& text) {
  std::wstring cells(text.size(), L' ');
  DWORD read = 0;
  ReadConsoleOutputCharacterW(user, cells.data(), static_cast<DWORD>(cells.size()), COORD{0, 0},
                              &read);
  return cells == text;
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

// The buffer active now, which CONOUT$ opens.
HANDLE OpenActiveBuffer() {
  return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

std::wstring RowOf(HANDLE buffer, SHORT row, std::size_t count) {
  std::wstring cells(count, L' ');
  DWORD read = 0;
  ReadConsoleOutputCharacterW(buffer, cells.data(), static_cast<DWORD>(count), COORD{0, row},
                              &read);
  return cells;
}

bool CursorShown(HANDLE buffer) {
  CONSOLE_CURSOR_INFO cursor{};
  return GetConsoleCursorInfo(buffer, &cursor) && cursor.bVisible;
}

// Every cell of a buffer, its cursor and where the cursor is, as text to compare.
std::wstring WholeBuffer(HANDLE buffer) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  CONSOLE_CURSOR_INFO cursor{};
  if (!GetConsoleScreenBufferInfo(buffer, &info) || !GetConsoleCursorInfo(buffer, &cursor)) {
    return L"unreadable";
  }
  std::vector<CHAR_INFO> cells(static_cast<std::size_t>(info.dwSize.X) *
                               static_cast<std::size_t>(info.dwSize.Y));
  SMALL_RECT region{0, 0, static_cast<SHORT>(info.dwSize.X - 1),
                    static_cast<SHORT>(info.dwSize.Y - 1)};
  ReadConsoleOutputW(buffer, cells.data(), info.dwSize, COORD{0, 0}, &region);
  std::wstring all = std::to_wstring(info.dwCursorPosition.X) + L"," +
                     std::to_wstring(info.dwCursorPosition.Y) + L"," +
                     std::to_wstring(cursor.bVisible) + L",";
  for (const CHAR_INFO& cell : cells) {
    all += cell.Char.UnicodeChar;
    all += static_cast<wchar_t>(cell.Attributes);
  }
  return all;
}

// "killed": a copy of the probe in this console, ended from outside by
// TerminateProcess once it has drawn; then the user's buffer as it is left
// (the probe's line before it took over still there, the cursor shown, and
// every cell as while the probe drew), and the buffer the console shows.
int KilledFromOutside() {
  const std::wstring before = L"before the probe";  // the probe's own line
  HANDLE user = OpenActiveBuffer();
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  if (!CreateProcessW(self, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &child)) {
    std::printf("the probe could not be started\n");
    return 2;
  }
  bool drawn = false;
  for (int i = 0; i < 400 && !drawn; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    HANDLE active = OpenActiveBuffer();
    drawn = RowOf(active, 1, 80).find(L"STEADY") != std::wstring::npos;
    CloseHandle(active);
  }
  // From here on nothing may change the user's buffer, the kill included.
  const std::wstring user_drawn = WholeBuffer(user);
  TerminateProcess(child.hProcess, 1);
  WaitForSingleObject(child.hProcess, INFINITE);
  CloseHandle(child.hProcess);
  CloseHandle(child.hThread);
  const bool kept = RowOf(user, 0, before.size()) == before && CursorShown(user) &&
                    WholeBuffer(user) == user_drawn;
  HANDLE active = OpenActiveBuffer();
  const bool shown = RowOf(active, 0, before.size()) == before;
  CloseHandle(active);
  std::printf("after the kill: %s; shown: %s\n",
              !drawn ? "the probe never drew"
              : kept ? "the user's buffer kept, every cell and its cursor"
                     : "the user's buffer changed",
              shown ? "the user's buffer" : "the ended probe's buffer");
  return drawn && kept ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "killed") return KilledFromOutside();
  auto backend = term::OpenTerminal("console_probe");
  backend->WritePlain("before the probe\r\n");
  HANDLE user = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  pc::Screen screen(backend->rows(), backend->video_mode());
  screen.Write(1, 1, "BLINKING", 0x9E);  // bright yellow on blue, blinking
  screen.Write(2, 1, "STEADY", 0x1E);
  backend->TakeOver(screen);
  std::string log;
  bool changes_pending = false;
  backend->set_unsaved_changes([&changes_pending] { return changes_pending; });
  backend->SetMouseReporting(true);
  for (;;) {
    pc::Key key;
    try {
      key = backend->WaitKey(screen);
    } catch (const dos::ProgramExit& end) {
      // Left from the too-small notice, as a program's run is left.
      backend->Release();
      backend->WritePlain(log + "left from the notice\r\n");
      return end.code;
    }
    if (key == pc::keys::kEsc) break;
    if (key.ch == 'c') changes_pending = true;
    if (key.ch == 't') ResizeWindow(60, 20);
    if (key.ch == 'm') InjectClick(9, 2);
    if (key.ch == 's') InjectScrollLock();
    if (key.ch == 'u') InjectAltNumpad();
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
    if (key.ch == 'c') line += " changes pending";
    if (key.ch == 'b')
      line += UserBufferBegins(user, L"before the probe") ? " user kept" : " user drawn over";
    line.resize(std::max<std::size_t>(line.size(), 40), ' ');  // blanks over a longer line before
    screen.Write(4, 1, line, 0x07);
    log += line + "\r\n";
  }
  backend->Release();
  backend->WritePlain(log);
  return 0;
}
