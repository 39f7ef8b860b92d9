#pragma once

#include <string>
#include <string_view>

namespace dos {

// Text from outside (a file name, a line of a settings file, a key text) made
// safe to repeat on a terminal: every control character is shown in the way
// a user can read, so that no byte of it is acted on. C0 controls and DEL in
// caret form (ESC is "^[", DEL "^?"), the C1 controls as "\x9b", whether they
// come as single bytes or UTF-8 encoded. A tab stays a tab; every other byte,
// UTF-8 or a single-byte character set, is kept as it is.
std::string VisibleText(std::string_view text);

}  // namespace dos
