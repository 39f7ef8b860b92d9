#include "platform/webcon/web_keys.h"

#include "platform/pc/bios_keys.h"
#include "platform/termcore/key_table.h"

namespace webcon {
namespace {

using term::BaseKey;

struct NamedRow {
  std::string_view key;  // KeyboardEvent.key of the key
  BaseKey base;
};

// The keys the browser names; the keypad's cursor keys (Num Lock off) carry
// the same names as the grey ones.
constexpr NamedRow kNamedKeys[] = {
    {"ArrowUp", BaseKey::kUp},     {"ArrowDown", BaseKey::kDown},
    {"ArrowLeft", BaseKey::kLeft}, {"ArrowRight", BaseKey::kRight},
    {"Home", BaseKey::kHome},      {"End", BaseKey::kEnd},
    {"PageUp", BaseKey::kPgUp},    {"PageDown", BaseKey::kPgDn},
    {"Insert", BaseKey::kIns},     {"Delete", BaseKey::kDel},
    {"Clear", BaseKey::kCentre},   {"F1", BaseKey::kF1},
    {"F2", BaseKey::kF2},          {"F3", BaseKey::kF3},
    {"F4", BaseKey::kF4},          {"F5", BaseKey::kF5},
    {"F6", BaseKey::kF6},          {"F7", BaseKey::kF7},
    {"F8", BaseKey::kF8},          {"F9", BaseKey::kF9},
    {"F10", BaseKey::kF10},        {"F11", BaseKey::kF11},
    {"F12", BaseKey::kF12},        {"Tab", BaseKey::kTab},
    {"Enter", BaseKey::kEnter},    {"Backspace", BaseKey::kBackspace},
    {"Escape", BaseKey::kEsc},
};

struct PhysicalRow {
  std::string_view code;
  char us;  // what the key types on a US layout, unshifted
};

// The physical keys that type characters, by what they type on the US
// layout, whose scan codes the PC's table knows.
constexpr PhysicalRow kPhysicalKeys[] = {
    {"Backquote", '`'},    {"Minus", '-'},      {"Equal", '='},     {"BracketLeft", '['},
    {"BracketRight", ']'}, {"Backslash", '\\'}, {"Semicolon", ';'}, {"Quote", '\''},
    {"Comma", ','},        {"Period", '.'},     {"Slash", '/'},     {"Space", ' '},
};

struct KeypadRow {
  std::string_view code;
  std::uint8_t scan;
};

// The keypad's keys typing digits and signs (Num Lock on) keep their own
// scan codes, as on the PC.
constexpr KeypadRow kKeypadKeys[] = {
    {"Numpad0", 0x52},        {"Numpad1", 0x4F},        {"Numpad2", 0x50},
    {"Numpad3", 0x51},        {"Numpad4", 0x4B},        {"Numpad5", 0x4C},
    {"Numpad6", 0x4D},        {"Numpad7", 0x47},        {"Numpad8", 0x48},
    {"Numpad9", 0x49},        {"NumpadDecimal", 0x53},  {"NumpadAdd", 0x4E},
    {"NumpadSubtract", 0x4A}, {"NumpadMultiply", 0x37}, {"NumpadDivide", 0x35},
};

std::uint8_t KeypadScan(std::string_view code) {
  for (const KeypadRow& row : kKeypadKeys) {
    if (row.code == code) return row.scan;
  }
  return 0;
}

// The US character of a physical key ("KeyQ" is 'q' wherever the layout puts
// its Q); 0 for a key that is not one of them.
char UsCharOf(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
    return static_cast<char>(code[3] - 'A' + 'a');
  }
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') {
    return code[5];
  }
  for (const PhysicalRow& row : kPhysicalKeys) {
    if (row.code == code) return row.us;
  }
  return 0;
}

// The one character of `key` as Unicode, or 0 when it names a key or holds
// more than one character.
char32_t SingleChar(std::string_view key) {
  if (key.empty()) return 0;
  const auto b0 = static_cast<unsigned char>(key[0]);
  std::size_t length = b0 < 0x80           ? 1
                       : (b0 >> 5) == 0x6  ? 2
                       : (b0 >> 4) == 0xE  ? 3
                       : (b0 >> 3) == 0x1E ? 4
                                           : 0;
  if (length == 0 || key.size() != length) return 0;
  if (length == 1) return b0;
  char32_t ch = b0 & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto b = static_cast<unsigned char>(key[i]);
    if ((b & 0xC0) != 0x80) return 0;
    ch = (ch << 6) | (b & 0x3F);
  }
  return ch;
}

}  // namespace

bool IsScrollLock(std::string_view code) { return code == "ScrollLock"; }

std::optional<pc::Key> TranslateKey(const WebKeyEvent& event) {
  const bool ctrl = event.ctrl && !event.alt_graph;
  const bool alt = event.alt && !event.alt_graph;
  unsigned mods = 0;
  if (event.shift) mods |= term::kShift;
  if (ctrl) mods |= term::kCtrl;
  if (alt) mods |= term::kAlt;

  for (const NamedRow& row : kNamedKeys) {
    if (row.key == event.key) return term::BiosKey({row.base, mods});
  }
  const char us = UsCharOf(event.code);
  if (ctrl && !alt) {
    // Ctrl with a letter is the letter's control character on its own key.
    if (us >= 'a' && us <= 'z') return pc::keys::CtrlKey(us);
    return std::nullopt;
  }
  if (alt && !ctrl) {
    // Alt keys are the physical key's, whatever the layout types on it.
    if (us != 0) return term::AltCharKey(static_cast<char32_t>(us));
    return std::nullopt;
  }
  if (ctrl && alt) return std::nullopt;
  const char32_t ch = SingleChar(event.key);
  if (ch == 0) return std::nullopt;
  std::optional<pc::Key> key = term::CharKey(ch);
  if (!key) return std::nullopt;
  if (us != 0) key->scan = pc::keys::ScanCodeOf(us);
  if (const std::uint8_t keypad = KeypadScan(event.code); keypad != 0 && key->ch != 0) {
    key->scan = keypad;
  }
  return key;
}

}  // namespace webcon
