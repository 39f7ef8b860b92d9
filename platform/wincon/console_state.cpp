/*
 * Copies a console's state and puts it back, on request or from handlers for control events,
 * unhandled exceptions and std::terminate. Arm keeps a copy of a captured SavedConsole in
 * process-wide state and installs the handlers, which all go through RestoreNow. One atomic flag
 * decides who restores, so the copy is written back at most once per Arm.
 */
#include "platform/wincon/console_state.h"

#include <atomic>
#include <cstdlib>
#include <exception>

#include "platform/dos/ctrl_c_key.h"

namespace wincon {

void SavedConsole::Capture(HANDLE in, HANDLE out) {
  in_ = in;
  out_ = out;
  // Each have_ flag records whether its query succeeded, so Restore never writes a default in
  // place of a value that could not be read.
  have_input_mode_ = GetConsoleMode(in, &input_mode_) != 0;
  have_output_mode_ = GetConsoleMode(out, &output_mode_) != 0;
  have_cursor_ = GetConsoleCursorInfo(out, &cursor_) != 0;
  input_code_page_ = GetConsoleCP();
  output_code_page_ = GetConsoleOutputCP();
  have_buffer_ = GetConsoleScreenBufferInfo(out, &buffer_) != 0;
  have_cells_ = false;
  if (!have_buffer_) return;
  const SMALL_RECT& w = buffer_.srWindow;
  const COORD size{static_cast<SHORT>(w.Right - w.Left + 1),
                   static_cast<SHORT>(w.Bottom - w.Top + 1)};
  cells_.assign(static_cast<std::size_t>(size.X) * static_cast<std::size_t>(size.Y), CHAR_INFO{});
  // The call overwrites its region argument with the rectangle it read, so it gets a copy.
  SMALL_RECT region = w;
  have_cells_ = ReadConsoleOutputW(out, cells_.data(), size, COORD{0, 0}, &region) != 0;
}

void SavedConsole::Restore() const {
  // The user's own buffer first: the program drew in a buffer of its own.
  if (have_buffer_) SetConsoleActiveScreenBuffer(out_);
  if (have_cells_) {
    const SMALL_RECT& w = buffer_.srWindow;
    const COORD size{static_cast<SHORT>(w.Right - w.Left + 1),
                     static_cast<SHORT>(w.Bottom - w.Top + 1)};
    SMALL_RECT region = w;
    WriteConsoleOutputW(out_, cells_.data(), size, COORD{0, 0}, &region);
  }
  if (have_buffer_) {
    SetConsoleTextAttribute(out_, buffer_.wAttributes);
    SetConsoleCursorPosition(out_, buffer_.dwCursorPosition);
  }
  if (have_cursor_) SetConsoleCursorInfo(out_, &cursor_);
  if (have_output_mode_) SetConsoleMode(out_, output_mode_);
  if (have_input_mode_) {
    // Unread input is dropped so that it does not reach the console's next reader.
    FlushConsoleInputBuffer(in_);
    SetConsoleMode(in_, input_mode_);
  }
  if (input_code_page_ != 0) SetConsoleCP(input_code_page_);
  if (output_code_page_ != 0) SetConsoleOutputCP(output_code_page_);
}

namespace emergency {
namespace {

SavedConsole g_saved;
std::atomic<bool> g_armed{false};
std::terminate_handler g_previous_terminate = nullptr;
LPTOP_LEVEL_EXCEPTION_FILTER g_previous_filter = nullptr;

BOOL WINAPI OnControl(DWORD event) {
  if (dos::TakeCtrlCAsKey(event)) return TRUE;
  RestoreNow();
  // Not handled: the default handler ends the process as it would have.
  return FALSE;
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* exception) {
  RestoreNow();
  return g_previous_filter != nullptr ? g_previous_filter(exception) : EXCEPTION_CONTINUE_SEARCH;
}

void OnTerminate() {
  RestoreNow();
  if (g_previous_terminate != nullptr) g_previous_terminate();
  // A terminate handler must not return, so this covers a previous handler that does.
  std::abort();
}

}  // namespace

void Arm(const SavedConsole& saved) {
  // The copy must be complete before the flag is set: a handler on another thread reads it once it
  // sees the flag.
  g_saved = saved;
  g_armed = true;
  SetConsoleCtrlHandler(OnControl, TRUE);
  // Both setters return the handler they replace, so a second Arm without a Disarm would make
  // OnCrash and OnTerminate their own predecessors.
  g_previous_filter = SetUnhandledExceptionFilter(OnCrash);
  g_previous_terminate = std::set_terminate(OnTerminate);
}

void Disarm() {
  if (!g_armed.exchange(false)) return;
  SetConsoleCtrlHandler(OnControl, FALSE);
  SetUnhandledExceptionFilter(g_previous_filter);
  std::set_terminate(g_previous_terminate);
}

void RestoreNow() {
  // The exchange gives true to a single caller, even when two handlers run at once.
  if (g_armed.exchange(false)) g_saved.Restore();
}

bool armed() { return g_armed; }

}  // namespace emergency
}  // namespace wincon
