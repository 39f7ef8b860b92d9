/*
 * Reads one escape sequence into a ConsoleCommand and works colour numbers into a PC attribute
 * byte. ReadConsoleCommand checks the opening bytes, gathers the numbers, then lets the final byte
 * choose the kind. The params of a kAttributes command are meant for ApplyAttributes, which takes
 * the current attribute and returns the new one, so the caller holds that state.
 */
#include "ansiview/console_command.h"

#include <algorithm>

namespace ansiview {
namespace {

constexpr std::uint8_t kNormal = 0x07;
// ANSI colour n is PC colour kPcColour[n].
constexpr std::uint8_t kPcColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// A written 0 counts as missing too: with 1 for `missing`, "0;5" gives row 1 and column 5.
int Param(const std::vector<int>& params, std::size_t i, int missing) {
  return i < params.size() && params[i] != 0 ? params[i] : missing;
}

}  // namespace

ConsoleCommand ReadConsoleCommand(std::string_view sequence) {
  ConsoleCommand command;
  // The size test also keeps size() - 3 below from wrapping around.
  if (sequence.size() < 3 || sequence[0] != '\x1b' || sequence[1] != '[') return command;
  const char final_byte = sequence.back();
  std::string_view body = sequence.substr(2, sequence.size() - 3);
  const bool equals = body.starts_with('=');
  if (equals) body.remove_prefix(1);
  int value = 0;
  bool any = false;
  for (char c : body) {
    if (c >= '0' && c <= '9') {
      // Capped at each digit, so a long run of digits cannot overflow the int.
      value = std::min(value * 10 + (c - '0'), 9999);
      any = true;
    } else if (c == ';') {
      command.params.push_back(value);
      value = 0;
      any = true;
    } else {
      return command;  // quoted strings and the like: nothing for the console
    }
  }
  // Keeps "no numbers" apart from empty ones: a body of ";" gives 0 and 0, an empty body gives no
  // params.
  if (any) command.params.push_back(value);
  using Kind = ConsoleCommand::Kind;
  switch (final_byte) {
    case 'm': command.kind = Kind::kAttributes; break;
    case 'H':
    case 'f':
      command.kind = Kind::kCursorTo;
      command.row = Param(command.params, 0, 1);
      command.col = Param(command.params, 1, 1);
      break;
    case 'A': command.kind = Kind::kCursorUp; break;
    case 'B': command.kind = Kind::kCursorDown; break;
    case 'C': command.kind = Kind::kCursorRight; break;
    case 'D': command.kind = Kind::kCursorLeft; break;
    case 's': command.kind = Kind::kSaveCursor; break;
    case 'u': command.kind = Kind::kRestoreCursor; break;
    case 'J': command.kind = Kind::kEraseDisplay; break;
    case 'K': command.kind = Kind::kEraseLine; break;
    case 'h': command.kind = equals ? Kind::kSetMode : Kind::kNone; break;
    case 'l': command.kind = equals ? Kind::kResetMode : Kind::kNone; break;
    default: break;
  }
  command.count = Param(command.params, 0, 1);
  // Unlike count, mode keeps a 0, which the erase kinds tell apart from 1.
  command.mode = command.params.empty() ? 0 : command.params[0];
  return command;
}

std::uint8_t ApplyAttributes(std::uint8_t attr, const std::vector<int>& params) {
  if (params.empty()) return kNormal;
  // Order matters, as each number changes the result of the one before: 0;1;33 goes 0x07, 0x0F,
  // 0x0E.
  for (int p : params) {
    if (p == 0) {
      attr = kNormal;
    } else if (p == 1) {
      attr |= 0x08;
    } else if (p == 5) {
      attr |= 0x80;
    } else if (p == 7) {
      // Reverse swaps the colours, the brightness and the blink staying where they are.
      attr = static_cast<std::uint8_t>((attr & 0x88) | ((attr & 0x07) << 4) | ((attr >> 4) & 0x07));
    } else if (p == 8) {
      // The foreground takes the background's colour and loses its bright bit: 0x1E becomes 0x11.
      attr = static_cast<std::uint8_t>((attr & 0xF0) | ((attr >> 4) & 0x07));
    } else if (p >= 30 && p <= 37) {
      attr = static_cast<std::uint8_t>((attr & 0xF8) | kPcColour[p - 30]);
    } else if (p >= 40 && p <= 47) {
      attr = static_cast<std::uint8_t>((attr & 0x8F) | (kPcColour[p - 40] << 4));
    }
  }
  return attr;
}

}  // namespace ansiview
