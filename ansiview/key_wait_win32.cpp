#include <io.h>
#include <windows.h>

#include <atomic>

#include "ansiview/key_wait.h"
#include "platform/dos/ctrl_c_key.h"

namespace ansiview {
namespace {

// The console's input mode while a key is waited for, for the control
// handler that puts it back should Ctrl+Break or closing the window end the
// program meanwhile. A handler reaches only process-wide state.
std::atomic<HANDLE> g_waiting_on{INVALID_HANDLE_VALUE};
std::atomic<DWORD> g_saved_mode{0};

BOOL WINAPI PutModeBack(DWORD event) {
  if (dos::TakeCtrlCAsKey(event)) return TRUE;
  HANDLE h = g_waiting_on.exchange(INVALID_HANDLE_VALUE);
  if (h != INVALID_HANDLE_VALUE) SetConsoleMode(h, g_saved_mode);
  return FALSE;
}

bool IsModifierOrLock(WORD key) {
  switch (key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL: return true;
    default: return false;
  }
}

}  // namespace

KeyWait WaitForKey(int fd) {
  if (fd < 0) return KeyWait::kNoTerminal;
  HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  DWORD saved = 0;
  if (h == INVALID_HANDLE_VALUE || !GetConsoleMode(h, &saved)) return KeyWait::kNoTerminal;
  g_saved_mode = saved;
  g_waiting_on = h;
  SetConsoleCtrlHandler(PutModeBack, TRUE);
  // One key, unechoed, with Ctrl+C among the keys.
  SetConsoleMode(h, ENABLE_EXTENDED_FLAGS | (saved & ENABLE_QUICK_EDIT_MODE));
  KeyWait result = KeyWait::kTerminalGone;
  for (bool done = false; !done;) {
    INPUT_RECORD record{};
    DWORD got = 0;
    if (!ReadConsoleInputW(h, &record, 1, &got) || got == 0) break;
    done = record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
           !IsModifierOrLock(record.Event.KeyEvent.wVirtualKeyCode);
    if (done) result = KeyWait::kKey;
  }
  FlushConsoleInputBuffer(h);
  if (g_waiting_on.exchange(INVALID_HANDLE_VALUE) != INVALID_HANDLE_VALUE) SetConsoleMode(h, saved);
  SetConsoleCtrlHandler(PutModeBack, FALSE);
  return result;
}

}  // namespace ansiview
