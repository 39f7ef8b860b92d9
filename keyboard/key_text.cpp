#include "keyboard/key_text.h"

#include "keyboard/key_names.h"
#include "keyboard/line_text.h"

namespace keyboard {

std::string KeyText(const KeySequence& sequence) {
  std::string text;
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    const std::uint8_t b = sequence[i];
    if (b == 0x00) {
      if (i + 1 == sequence.size()) {
        text += "<Null>";
      } else {
        text += KeyName(sequence[++i]);
      }
    } else if (b == 0x1B) {
      text += "<Esc>";
    } else if (b < 0x20) {
      text += "<Ctrl";
      text += static_cast<char>(b + 0x40);
      text += '>';
    } else if (b == 0x7F) {
      text += "<CtrlBks>";
    } else {
      text += static_cast<char>(b);
    }
  }
  if (text.size() > kMaxLineLength) text.resize(kMaxLineLength);
  return text;
}

}  // namespace keyboard
