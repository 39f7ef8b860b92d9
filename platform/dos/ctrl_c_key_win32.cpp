/*
 * Puts a Ctrl+C signal back into the console's input as a key press and its release, when
 * processed input is off.
 */
#include "platform/dos/ctrl_c_key.h"

namespace dos {

bool TakeCtrlCAsKey(DWORD control_event) {
  if (control_event != CTRL_C_EVENT) return false;
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  if (!GetConsoleMode(in, &mode) || (mode & ENABLE_PROCESSED_INPUT) != 0) return false;
  INPUT_RECORD press[2]{};
  for (int i = 0; i < 2; ++i) {
    press[i].EventType = KEY_EVENT;
    KEY_EVENT_RECORD& key = press[i].Event.KeyEvent;
    key.bKeyDown = i == 0 ? TRUE : FALSE;
    key.wRepeatCount = 1;
    key.wVirtualKeyCode = 'C';
    key.wVirtualScanCode = 0x2E;
    key.uChar.UnicodeChar = 3;
    key.dwControlKeyState = LEFT_CTRL_PRESSED;
  }
  DWORD written = 0;
  // A failed write returns false, so the press still acts as a signal.
  return WriteConsoleInputW(in, press, 2, &written) != 0;
}

}  // namespace dos
