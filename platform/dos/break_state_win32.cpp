#include <windows.h>

#include "platform/dos/break_state.h"

namespace dos {
namespace {

// Ctrl+C is a signal of the console while it processes its input, and an
// ordinary key while it does not.
bool InputMode(DWORD& mode) { return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0; }

}  // namespace

bool BreakState::Get() {
  DWORD mode = 0;
  if (!InputMode(mode)) return true;
  return (mode & ENABLE_PROCESSED_INPUT) != 0;
}

void BreakState::Set(bool on) {
  DWORD mode = 0;
  if (!InputMode(mode)) return;
  mode =
      on ? (mode | ENABLE_PROCESSED_INPUT) : (mode & ~static_cast<DWORD>(ENABLE_PROCESSED_INPUT));
  SetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), mode);
}

BreakState::BreakState() {
  DWORD mode = 0;
  have_terminal_ = InputMode(mode);
  remembered_ = have_terminal_ ? (mode & ENABLE_PROCESSED_INPUT) != 0 : true;
}

BreakState::~BreakState() { Restore(); }

void BreakState::Restore() const {
  if (have_terminal_) Set(remembered_);
}

}  // namespace dos
