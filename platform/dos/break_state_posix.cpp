#include <termios.h>
#include <unistd.h>

#include "platform/dos/break_state.h"

namespace dos {

bool BreakState::Get() {
  termios t{};
  if (tcgetattr(STDIN_FILENO, &t) != 0) return true;
  return (t.c_lflag & ISIG) != 0;
}

void BreakState::Set(bool on) {
  termios t{};
  if (tcgetattr(STDIN_FILENO, &t) != 0) return;
  if (on) {
    t.c_lflag |= ISIG;
  } else {
    t.c_lflag &= ~static_cast<tcflag_t>(ISIG);
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &t);
}

BreakState::BreakState() {
  termios t{};
  have_terminal_ = tcgetattr(STDIN_FILENO, &t) == 0;
  remembered_ = have_terminal_ ? (t.c_lflag & ISIG) != 0 : true;
}

BreakState::~BreakState() { Restore(); }

void BreakState::Restore() const {
  if (have_terminal_) Set(remembered_);
}

}  // namespace dos
