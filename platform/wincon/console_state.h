#pragma once

#include <windows.h>

#include <vector>

namespace wincon {

// What the program found on the console before it took the screen over: the
// input and output modes, the cursor (place, size, visibility), the code pages
// and the cells of the visible window. Restore puts all of it back.
class SavedConsole {
 public:
  void Capture(HANDLE in, HANDLE out);
  void Restore() const;
  DWORD input_mode() const { return input_mode_; }

 private:
  HANDLE in_ = INVALID_HANDLE_VALUE;
  HANDLE out_ = INVALID_HANDLE_VALUE;
  bool have_input_mode_ = false;
  bool have_output_mode_ = false;
  DWORD input_mode_ = 0;
  DWORD output_mode_ = 0;
  CONSOLE_SCREEN_BUFFER_INFO buffer_{};
  bool have_buffer_ = false;
  CONSOLE_CURSOR_INFO cursor_{};
  bool have_cursor_ = false;
  UINT input_code_page_ = 0;
  UINT output_code_page_ = 0;
  std::vector<CHAR_INFO> cells_;
  bool have_cells_ = false;
};

// The last way back to the console when the program ends other than through
// the backend's Release: Ctrl+Break, Ctrl+C while it is a signal, the window
// closed, logoff and shutdown (a console control handler), a crash (an
// unhandled-exception filter) and std::terminate. Each restores the saved
// console once and lets the end take its usual course. A handler runs on a
// thread of its own and can reach only process-wide state, so this is the one
// place that keeps it: one console per process.
namespace emergency {

void Arm(const SavedConsole& saved);
void Disarm();
// Restores the console now if it is armed.
void RestoreNow();
bool armed();

}  // namespace emergency
}  // namespace wincon
