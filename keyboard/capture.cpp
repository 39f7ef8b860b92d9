#include "keyboard/capture.h"

#include <optional>
#include <string>

#include "keyboard/key_cell_view.h"
#include "platform/dos/code_page_437.h"

namespace keyboard {

namespace {

constexpr std::uint8_t kEnter = 0x0D;
constexpr std::uint8_t kBackspace = 0x08;
constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kDoubleLine = 0xCD;
constexpr std::string_view kLiteral = "Literal";
constexpr std::string_view kCommand = "Command";

// A two-byte key needs room for both bytes, a one-byte key for one.
constexpr std::size_t kMaxBeforeTwoByteKey = KeySequence::kCapacity - 2;
constexpr std::size_t kMaxBeforeOneByteKey = KeySequence::kCapacity - 1;

void AppendKey(KeySequence& keys, const pc::Key& key) {
  if (key.extended()) {
    if (keys.size() <= kMaxBeforeTwoByteKey) {
      keys.Append(0x00);
      keys.Append(key.scan);
    }
  } else if (keys.size() <= kMaxBeforeOneByteKey) {
    keys.Append(key.ch);
  }
}

// Letters and punctuation do nothing in command mode; C and R are commands.
bool IgnoredInCommandMode(std::uint8_t c) {
  return (c >= 0x20 && c <= 0x2F) || (c >= 0x3A && c <= 0x7E) || c >= 0x80;
}

enum class Outcome { kGoOn, kAccept, kEscape };

Outcome CommandKey(KeySequence& keys, const KeySequence& restore, const pc::Key& key) {
  if (key.extended()) {
    AppendKey(keys, key);
    return Outcome::kGoOn;
  }
  const auto c = static_cast<std::uint8_t>(dos::UpperAscii(static_cast<char>(key.ch)));
  switch (c) {
    case kEnter: return Outcome::kAccept;
    case kEsc: return Outcome::kEscape;
    case kBackspace:
      // A two-byte key goes whole.
      keys.RemoveLast();
      if (!keys.empty() && keys.back() == 0x00) keys.RemoveLast();
      return Outcome::kGoOn;
    case 'C': keys.Clear(); return Outcome::kGoOn;
    case 'R': keys = restore; return Outcome::kGoOn;
    default: break;
  }
  if (!IgnoredInCommandMode(c)) AppendKey(keys, key);
  return Outcome::kGoOn;
}

}  // namespace

CaptureResult CaptureSequence(ScreenLayer& layer, KeyCell& cell, int row) {
  pc::Pc& pc = layer.pc();
  const AttributeSet& attrs = layer.attributes();
  const KeySequence restore = cell.sequence;
  std::optional<bool> shown_literal;  // nothing shown yet
  CaptureResult result;
  Outcome outcome = Outcome::kGoOn;
  while (outcome == Outcome::kGoOn) {
    DrawCell(layer, cell, row, attrs.editing);
    // The Scroll Lock state seen last before the key arrives decides its mode;
    // it is looked at once even when the key is already waiting.
    bool literal = false;
    do {
      literal = pc.keyboard.ScrollLock();
      if (shown_literal != literal) {
        layer.FastWrite(literal ? kLiteral : kCommand, kModeIndicatorRow, kModeIndicatorColumn,
                        attrs.normal);
        shown_literal = literal;
      }
    } while (!pc.keyboard.KeyPressed());
    const pc::Key key = pc.keyboard.ReadKey();
    if (literal) {
      AppendKey(cell.sequence, key);
    } else {
      outcome = CommandKey(cell.sequence, restore, key);
    }
  }
  result.escaped = outcome == Outcome::kEscape;
  result.changed = !(cell.sequence == restore);
  layer.FastWrite(std::string(kLiteral.size(), static_cast<char>(kDoubleLine)), kModeIndicatorRow,
                  kModeIndicatorColumn, attrs.frame);
  return result;
}

}  // namespace keyboard
