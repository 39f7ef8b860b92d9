#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "ansiview/console_command.h"
#include "ansiview/console_device.h"
#include "platform/dos/code_page_437.h"
#include "platform/dos/wide_name.h"

namespace ansiview {
namespace {

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

bool IsConsole(HANDLE h) {
  DWORD mode = 0;
  return h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode) != 0;
}

// The console driver of the old systems, carried out with console calls: the
// text goes out with the current attribute, each sequence the filter lets
// through moves the cursor, sets the attribute or erases. What it keeps
// between writes (the attribute, the saved cursor) is one console's, and a
// process has one console.
class ConsoleDriver {
 public:
  bool Write(HANDLE out, std::string_view bytes) {
    while (!bytes.empty()) {
      std::size_t esc = bytes.find('\x1b');
      if (esc != 0) {
        std::string_view text = bytes.substr(0, esc);
        if (!Text(out, text)) return false;
        bytes.remove_prefix(text.size());
        continue;
      }
      // The filter hands over whole sequences: up to the final letter.
      std::size_t end = 2;
      while (end < bytes.size() && !((bytes[end] >= 'A' && bytes[end] <= 'Z') ||
                                     (bytes[end] >= 'a' && bytes[end] <= 'z'))) {
        ++end;
      }
      end = std::min(end + 1, bytes.size());
      Carry(out, ReadConsoleCommand(bytes.substr(0, end)));
      bytes.remove_prefix(end);
    }
    return true;
  }

 private:
  bool Text(HANDLE out, std::string_view cp437) {
    std::wstring wide;
    wide.reserve(cp437.size());
    for (char c : cp437) {
      const auto byte = static_cast<unsigned char>(c);
      const bool acts =
          byte == '\a' || byte == '\b' || byte == '\t' || byte == '\n' || byte == '\r';
      wide += acts ? static_cast<wchar_t>(byte) : static_cast<wchar_t>(dos::Cp437ToUnicode(byte));
    }
    SetConsoleTextAttribute(out, WithoutBlink(attr_));
    DWORD put = 0;
    return WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &put, nullptr) != 0;
  }

  void Carry(HANDLE out, const ConsoleCommand& command) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(out, &info)) return;
    const SMALL_RECT& w = info.srWindow;
    const COORD at = info.dwCursorPosition;
    auto move_to = [&](int x, int y) {
      x = std::clamp(x, static_cast<int>(w.Left), static_cast<int>(w.Right));
      y = std::clamp(y, static_cast<int>(w.Top), static_cast<int>(w.Bottom));
      SetConsoleCursorPosition(out, COORD{static_cast<SHORT>(x), static_cast<SHORT>(y)});
    };
    auto erase = [&](COORD from, DWORD cells) {
      DWORD done = 0;
      FillConsoleOutputCharacterW(out, L' ', cells, from, &done);
      FillConsoleOutputAttribute(out, WithoutBlink(attr_), cells, from, &done);
    };
    const DWORD width = static_cast<DWORD>(w.Right - w.Left + 1);
    using Kind = ConsoleCommand::Kind;
    switch (command.kind) {
      case Kind::kNone: break;
      case Kind::kAttributes: attr_ = ApplyAttributes(attr_, command.params); break;
      case Kind::kCursorTo: move_to(w.Left + command.col - 1, w.Top + command.row - 1); break;
      case Kind::kCursorUp: move_to(at.X, at.Y - command.count); break;
      case Kind::kCursorDown: move_to(at.X, at.Y + command.count); break;
      case Kind::kCursorRight: move_to(at.X + command.count, at.Y); break;
      case Kind::kCursorLeft: move_to(at.X - command.count, at.Y); break;
      case Kind::kSaveCursor:
        saved_ = {static_cast<SHORT>(at.X - w.Left), static_cast<SHORT>(at.Y - w.Top)};
        break;
      case Kind::kRestoreCursor: move_to(w.Left + saved_.X, w.Top + saved_.Y); break;
      case Kind::kEraseDisplay: {
        const DWORD rows = static_cast<DWORD>(w.Bottom - w.Top + 1);
        const DWORD before =
            static_cast<DWORD>(at.Y - w.Top) * width + static_cast<DWORD>(at.X - w.Left);
        if (command.mode == 2) {
          erase(COORD{w.Left, w.Top}, rows * width);
          move_to(w.Left, w.Top);
        } else if (command.mode == 1) {
          erase(COORD{w.Left, w.Top}, before + 1);
        } else {
          erase(at, rows * width - before);
        }
        break;
      }
      case Kind::kEraseLine: {
        const DWORD before = static_cast<DWORD>(at.X - w.Left);
        if (command.mode == 2) {
          erase(COORD{w.Left, at.Y}, width);
        } else if (command.mode == 1) {
          erase(COORD{w.Left, at.Y}, before + 1);
        } else {
          erase(at, width - before);
        }
        break;
      }
      case Kind::kSetMode:
      case Kind::kResetMode: {
        // Mode 7 is the line wrap; the video modes have no console counterpart.
        if (command.mode != 7) break;
        DWORD mode = 0;
        if (!GetConsoleMode(out, &mode)) break;
        mode = command.kind == Kind::kSetMode
                   ? mode | ENABLE_WRAP_AT_EOL_OUTPUT
                   : mode & ~static_cast<DWORD>(ENABLE_WRAP_AT_EOL_OUTPUT);
        SetConsoleMode(out, mode);
        break;
      }
    }
  }

  std::uint8_t attr_ = 0x07;
  COORD saved_{0, 0};
};

ConsoleDriver& Driver() {
  static ConsoleDriver driver;
  return driver;
}

int DescriptorOf(HANDLE h) { return _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_BINARY); }

}  // namespace

bool WriteAll(int fd, std::string_view text, dos::Error* error) {
  HANDLE h = HandleOf(fd);
  if (IsConsole(h)) {
    if (Driver().Write(h, text)) return true;
    if (error != nullptr) *error = dos::Error::kDiskWrite;
    return false;
  }
  while (!text.empty()) {
    DWORD put = 0;
    if (!WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &put, nullptr) || put == 0) {
      if (error != nullptr) {
        const DWORD err = GetLastError();
        *error = err == ERROR_DISK_FULL || err == ERROR_HANDLE_DISK_FULL ? dos::Error::kDiskFull
                                                                         : dos::Error::kDiskWrite;
      }
      return false;
    }
    text.remove_prefix(put);
  }
  return true;
}

bool ReadByte(int fd, char& byte) {
  HANDLE h = HandleOf(fd);
  if (IsConsole(h)) {
    // The console's own line editing, as DOS's buffered input had it; the
    // line arrives whole and is handed out a byte at a time.
    static std::string line;
    static std::size_t next = 0;
    if (next >= line.size()) {
      wchar_t wide[512];
      DWORD got = 0;
      if (!ReadConsoleW(h, wide, 512, &got, nullptr) || got == 0) return false;
      // The line typed is a file name: it keeps every character as UTF-8,
      // the host names' own form.
      line = dos::NarrowName(std::wstring_view(wide, got));
      next = 0;
    }
    byte = line[next++];
    return true;
  }
  DWORD got = 0;
  return ReadFile(h, &byte, 1, &got, nullptr) && got == 1;
}

ConsoleHandle OpenConsole() {
  ConsoleHandle handle;
  // The console itself, even when standard output goes elsewhere.
  HANDLE out = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  HANDLE in = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  // A process without a console of its own (a service, a script run with
  // no window) writes to standard output, as the Linux build does without a
  // terminal. Only descriptors made here are closed again: standard output
  // is never one of them.
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (IsConsole(out) && IsConsole(in) && GetConsoleScreenBufferInfo(out, &info) != 0) {
    const int out_fd = DescriptorOf(out);
    const int in_fd = out_fd >= 0 ? DescriptorOf(in) : -1;
    if (out_fd >= 0 && in_fd >= 0) {
      handle.fd = out_fd;
      handle.terminal_fd = in_fd;
      handle.is_terminal = true;
      handle.owns_fd = true;
      return handle;
    }
    if (out_fd >= 0) {
      _close(out_fd);  // closes `out` with it
      out = INVALID_HANDLE_VALUE;
    }
  }
  if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
  if (in != INVALID_HANDLE_VALUE) CloseHandle(in);
  handle = ConsoleHandle{};
  handle.fd = 1;
  handle.is_terminal = IsConsole(HandleOf(1));
  return handle;
}

void CloseConsole(ConsoleHandle& handle) {
  if (handle.owns_fd) {
    _close(handle.fd);
    if (handle.terminal_fd >= 0 && handle.terminal_fd != handle.fd) _close(handle.terminal_fd);
  }
  handle = ConsoleHandle{};
}

// The console is written in Unicode by the console calls; files and pipes
// get UTF-8, the text Windows editors and tools take by default (and what
// the Linux build writes in a UTF-8 locale); --raw gives the CP437 bytes.
bool LocaleIsUtf8() { return true; }

bool ConsoleDrawsCp437() { return true; }

}  // namespace ansiview
