#include "reader/key_notation.h"

#include <optional>

#include "platform/dos/code_page_437.h"
#include "reader/key_text.h"
#include "reader/report.h"

namespace kwset {

namespace {

enum Modifier : unsigned { kCtrl = 1, kAlt = 2, kShift = 4 };

struct ModifierName {
  std::string_view written;
  unsigned modifier;
  bool one_letter;  // "C-r", "M-x": only with a "-" or "+" after it
};
constexpr ModifierName kModifiers[] = {
    {"Control", kCtrl, false}, {"Ctrl", kCtrl, false}, {"Ctl", kCtrl, false},
    {"Alt", kAlt, false},      {"Meta", kAlt, false},  {"Shift", kShift, false},
    {"C", kCtrl, true},        {"M", kAlt, true},      {"A", kAlt, true},
    {"S", kShift, true},
};

// Names of keys as other programs and manuals write them, each with the
// name the reader's key-name table gives it (without a modifier).
struct KeyName {
  std::string_view written;
  std::string_view name;
};
constexpr KeyName kKeyNames[] = {
    {"F1", "F1"},      {"F2", "F2"},           {"F3", "F3"},       {"F4", "F4"},
    {"F5", "F5"},      {"F6", "F6"},           {"F7", "F7"},       {"F8", "F8"},
    {"F9", "F9"},      {"F10", "F10"},         {"F11", "F11"},     {"F12", "F12"},
    {"Escape", "Esc"}, {"Esc", "Esc"},         {"Enter", "Enter"}, {"Return", "Enter"},
    {"Tab", "Tab"},    {"Backspace", "Bks"},   {"Bksp", "Bks"},    {"Bks", "Bks"},
    {"Left", "Lft"},   {"Lft", "Lft"},         {"Right", "Rgt"},   {"Rgt", "Rgt"},
    {"Up", "Up"},      {"Down", "Dn"},         {"Dn", "Dn"},       {"PageUp", "PgUp"},
    {"PgUp", "PgUp"},  {"PageDown", "PgDn"},   {"PgDown", "PgDn"}, {"PgDn", "PgDn"},
    {"Home", "Home"},  {"End", "End"},         {"Insert", "Ins"},  {"Ins", "Ins"},
    {"Delete", "Del"}, {"Del", "Del"},         {"Center", "Ctr"},  {"Centre", "Ctr"},
    {"Ctr", "Ctr"},    {"PrintScreen", "Prt"}, {"PrtSc", "Prt"},   {"Print", "Prt"},
    {"Prt", "Prt"},    {"Null", "Null"},       {"Min", "Min"},     {"Pls", "Pls"},
};

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsLetterOrDigit(char c) { return IsLetter(c) || (c >= '0' && c <= '9'); }

// The key a piece of text stands for: a named key, or a character.
struct Base {
  std::string_view name;  // empty for a character
  char character = 0;
  std::size_t end = 0;
};

// The longest key name at `at` that a letter or digit does not go on from.
std::optional<Base> NamedKeyAt(std::string_view text, std::size_t at) {
  const std::string_view rest = text.substr(at);
  std::optional<Base> best;
  for (const KeyName& k : kKeyNames) {
    if (!StartsWithAnyCase(rest, k.written)) continue;
    if (rest.size() > k.written.size() && IsLetterOrDigit(rest[k.written.size()])) continue;
    if (!best || at + k.written.size() > best->end) best = Base{k.name, 0, at + k.written.size()};
  }
  return best;
}

// The key after a modifier: a name, or one character that no letter
// follows ("Ctrl+R", "Ctrl+R<F1>"; "Ctrl+RB" names nothing).
std::optional<Base> KeyAfterModifier(std::string_view text, std::size_t at) {
  if (std::optional<Base> named = NamedKeyAt(text, at)) return named;
  if (at >= text.size() || text[at] == ' ') return std::nullopt;
  if (at + 1 < text.size() && IsLetter(text[at + 1])) return std::nullopt;
  return Base{{}, text[at], at + 1};
}

// The bytes of a name of the key-name table, or of a one-byte key;
// nothing when the table has no such name.
std::optional<std::string> TableKey(const std::string& name) {
  const keyboard::ParsedKeyText parsed = keyboard::ParseKeyText("<" + name + ">");
  if (!parsed.problem.empty()) return std::nullopt;
  const auto bytes = parsed.keys.bytes();
  return std::string(bytes.begin(), bytes.end());
}

// The bytes a key with its modifiers gives; nothing when no key of the
// reader's keyboard gives them.
std::optional<std::string> KeyBytes(unsigned modifiers, const Base& base) {
  const std::string name(base.name);
  if (!name.empty()) {
    switch (modifiers) {
      case 0:
        if (name == "Esc") return "\x1B";
        if (name == "Enter") return "\r";
        if (name == "Tab") return "\t";
        if (name == "Bks") return "\b";
        if (name == "Null") return std::string(1, '\0');
        return TableKey(name);
      case kCtrl:
        if (name == "Enter") return "\n";
        if (name == "Bks") return "\x7F";
        return TableKey("Ctrl" + name);
      case kAlt: return TableKey("Alt" + name);
      case kShift: return TableKey("Shift" + name);
      default: return std::nullopt;
    }
  }
  const char c = dos::UpperAscii(base.character);
  switch (modifiers) {
    case kCtrl: return TableKey(std::string("Ctrl") + c);
    case kAlt: return TableKey(std::string("Alt") + c);
    case kShift:
      if (IsLetter(c)) return std::string(1, c);
      return std::nullopt;
    default: return std::nullopt;
  }
}

// One key written in another notation at `at`: its bytes (nothing when no
// key has them) and where it ends.
struct Piece {
  std::optional<std::string> bytes;
  std::size_t end = 0;
};

std::optional<Piece> OtherKeyAt(std::string_view text, std::size_t at) {
  if (at >= text.size()) return std::nullopt;
  if (text[at] == '^' && at + 1 < text.size() && text[at + 1] != ' ') {
    return Piece{KeyBytes(kCtrl, Base{{}, text[at + 1], at + 2}), at + 2};
  }
  if (text[at] == '<') {
    // A name in brackets that is not the table's: "<Enter>", "<Ctrl+R>".
    const std::size_t close = text.find('>', at + 1);
    if (close == std::string_view::npos || close == at + 1) return std::nullopt;
    const std::string_view inner = text.substr(at + 1, close - at - 1);
    if (TableKey(std::string(inner))) return std::nullopt;
    const std::optional<Piece> piece = OtherKeyAt(inner, 0);
    if (!piece || piece->end != inner.size()) return std::nullopt;
    return Piece{piece->bytes, close + 1};
  }
  unsigned modifiers = 0;
  bool separated = false;  // some modifier had its "+" or "-"
  std::size_t j = at;
  while (true) {
    bool more = false;
    for (const ModifierName& m : kModifiers) {
      if (!StartsWithAnyCase(text.substr(j), m.written)) continue;
      const std::size_t after = j + m.written.size();
      if (after + 1 < text.size() && (text[after] == '+' || text[after] == '-')) {
        modifiers |= m.modifier;
        j = after + 1;
        separated = more = true;
        break;
      }
      // "CtrlR", "AltF4": the table's names without their brackets.
      if (!m.one_letter && !separated && KeyAfterModifier(text, after)) {
        const std::optional<Base> base = KeyAfterModifier(text, after);
        if (base->end < text.size() && IsLetterOrDigit(text[base->end])) continue;
        return Piece{KeyBytes(modifiers | m.modifier, *base), base->end};
      }
    }
    if (!more) break;
  }
  if (modifiers == 0) {
    const std::optional<Base> named = NamedKeyAt(text, at);
    // A name of the table's that only comes with a modifier (Prt, Min) is
    // no key of its own.
    std::optional<std::string> bytes = named ? KeyBytes(0, *named) : std::nullopt;
    if (!bytes) return std::nullopt;
    return Piece{std::move(bytes), named->end};
  }
  const std::optional<Base> base = KeyAfterModifier(text, j);
  if (!base) {
    // A modifier before something that is no key: the rest of the word.
    const std::size_t end = std::min(text.find('<', j), text.size());
    return Piece{std::nullopt, end};
  }
  return Piece{KeyBytes(modifiers, *base), base->end};
}

}  // namespace

OtherNotation ReadOtherNotation(std::string_view text) {
  OtherNotation other;
  std::optional<Piece> first = OtherKeyAt(text, 0);
  if (!first) return other;
  other.found = true;
  if (!first->bytes) return other;
  std::string bytes = *first->bytes;
  std::string spelling;
  const auto spell = [&spelling](std::string_view key) {
    spelling += keyboard::KeyText(keyboard::KeySequence(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(key.data()), key.size())));
  };
  spell(bytes);
  for (std::size_t at = first->end; at < text.size();) {
    std::optional<Piece> piece;
    if (text[at] == '<') {
      const std::size_t close = text.find('>', at + 1);
      if (close != std::string_view::npos) {
        if (std::optional<std::string> key =
                TableKey(std::string(text.substr(at + 1, close - at - 1)))) {
          piece = Piece{key, close + 1};
        }
      }
    }
    if (!piece) piece = OtherKeyAt(text, at);
    if (!piece) piece = Piece{std::string(1, text[at]), at + 1};
    if (!piece->bytes) return other;
    spell(*piece->bytes);
    at = piece->end;
  }
  // A letter first is typed in literal mode.
  if (IsLetter(bytes[0])) spelling = std::string(kwinfo::kLiteralPrefix) + spelling;
  other.spelling = std::move(spelling);
  return other;
}

bool StartsWithAnyCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (dos::UpperAscii(text[i]) != dos::UpperAscii(prefix[i])) return false;
  }
  return true;
}

}  // namespace kwset
