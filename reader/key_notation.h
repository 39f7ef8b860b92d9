#pragma once

#include <string>
#include <string_view>

namespace kwset {

// A key text that names its keys in some notation other than kwinfo's: with
// a modifier ("Ctrl+R", "Ctrl-R", "^R", "C-r", "Alt+X", "M-x", "Shift+F1",
// "CtrlR" without brackets), as a bare key name ("F9", "Esc", "Enter",
// "Tab", "Left", "PgUp") or as such a name in brackets ("<Enter>",
// "<Ctrl+R>"). Only the text's first key decides; what follows it is read
// too, for the spelling.
struct OtherNotation {
  bool found = false;
  // The same keys in kwinfo's notation ("<CtrlR>", "<CtrlK>B"); empty when
  // the reader's keyboard has no such key (Ctrl+Alt+Del, Shift+PgUp).
  std::string spelling;
};
OtherNotation ReadOtherNotation(std::string_view text);

// `text` starts with `prefix`, letters in either case.
bool StartsWithAnyCase(std::string_view text, std::string_view prefix);

}  // namespace kwset
