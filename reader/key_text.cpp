#include "reader/key_text.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "reader/key_names.h"
#include "reader/line_text.h"

namespace keyboard {

namespace {

constexpr std::uint8_t kFirstControlLetter = 0x41;  // "A" of <CtrlA>
constexpr std::uint8_t kLastControlLetter = 0x5F;   // "_" of <Ctrl_>

// The bytes of one bracketed name ("F1", "CtrlK", "Null"); empty when no key
// has that name.
std::string NamedBytes(std::string_view name) {
  if (name == "Null") return std::string(1, '\0');
  if (name == "Esc") return "\x1B";
  if (name == "CtrlBks") return "\x7F";
  if (name.size() == 5 && name.starts_with("Ctrl")) {
    const auto letter = static_cast<std::uint8_t>(name[4]);
    if (letter >= kFirstControlLetter && letter <= kLastControlLetter) {
      return std::string(1, static_cast<char>(letter - 0x40));
    }
  }
  // The table's names with their scan codes, sorted once for the lookup.
  static const std::vector<std::pair<std::string_view, std::uint8_t>> by_name = [] {
    std::vector<std::pair<std::string_view, std::uint8_t>> names;
    for (int scan = 0; scan <= 0xFF; ++scan) {
      const std::string_view n = ScanCodeName(static_cast<std::uint8_t>(scan));
      if (n != "?") names.emplace_back(n, static_cast<std::uint8_t>(scan));
    }
    std::sort(names.begin(), names.end());
    return names;
  }();
  const auto found =
      std::lower_bound(by_name.begin(), by_name.end(), std::pair{name, std::uint8_t{0}});
  if (found == by_name.end() || found->first != name) return {};
  return std::string(1, '\0') + static_cast<char>(found->second);
}

// A bracketed name is letters, digits and the punctuation of the table, no
// blank and no bracket: "<" before anything else is the character itself.
bool LooksLikeName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    if (c == ' ' || c == '<' || static_cast<std::uint8_t>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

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

ParsedKeyText ParseKeyText(std::string_view text) {
  ParsedKeyText parsed;
  std::string bytes;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t close = text[i] == '<' ? text.find('>', i + 1) : std::string_view::npos;
    if (close != std::string_view::npos && LooksLikeName(text.substr(i + 1, close - i - 1))) {
      const std::string_view piece = text.substr(i, close - i + 1);
      const std::string named = NamedBytes(piece.substr(1, piece.size() - 2));
      if (named.empty()) {
        parsed.problem = std::string(piece) + " is not a key name";
        return parsed;
      }
      bytes += named;
      i = close + 1;
    } else {
      bytes += text[i++];
    }
  }
  if (bytes.size() > KeySequence::kCapacity) {
    parsed.problem = "more than " + std::to_string(KeySequence::kCapacity) + " key bytes";
    return parsed;
  }
  const KeySequence keys(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  // Every sequence has one text; a text that is not that one (a <Null>
  // before another key, a control character typed as itself) names no
  // sequence of its own.
  if (KeyText(keys) != text) {
    parsed.problem =
        "is not how any key sequence is written (that would be \"" + KeyText(keys) + "\")";
    return parsed;
  }
  parsed.keys = keys;
  return parsed;
}

}  // namespace keyboard
