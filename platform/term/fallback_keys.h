#pragma once

#include <string>
#include <vector>

#include "platform/termcore/key_table.h"

namespace term {

struct KeySequence {
  std::string bytes;
  NamedKey key;
};

// The sequences that xterm-likes, tmux, rxvt and the Linux console send for
// the cursor block and the function keys, plain and modified. A terminal
// description often lacks some of them (TERM=xterm-256color inside tmux gets
// Home as Esc [ 1 ~, the Linux console's entry has no modified keys), so the
// backend teaches ncurses those that the description does not define.
std::vector<KeySequence> FallbackKeySequences();

}  // namespace term
