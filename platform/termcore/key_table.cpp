#include "platform/termcore/key_table.h"

#include <array>
#include <charconv>

#include "platform/dos/code_page_437.h"
#include "platform/pc/bios_keys.h"

namespace term {
namespace {

struct BiosRow {
  BaseKey base;
  pc::Key plain;
  pc::Key shift;
  pc::Key ctrl;
  pc::Key alt;
};

// What the PC keyboard delivers for each key, alone and with one modifier.
// Shift leaves the cursor block unchanged, as on the PC.
constexpr BiosRow kBiosTable[] = {
    //  key                plain         Shift         Ctrl          Alt
    {BaseKey::kUp, {0, 0x48}, {0, 0x48}, {0, 0x8D}, {0, 0x98}},
    {BaseKey::kDown, {0, 0x50}, {0, 0x50}, {0, 0x91}, {0, 0xA0}},
    {BaseKey::kLeft, {0, 0x4B}, {0, 0x4B}, {0, 0x73}, {0, 0x9B}},
    {BaseKey::kRight, {0, 0x4D}, {0, 0x4D}, {0, 0x74}, {0, 0x9D}},
    {BaseKey::kHome, {0, 0x47}, {0, 0x47}, {0, 0x77}, {0, 0x97}},
    {BaseKey::kEnd, {0, 0x4F}, {0, 0x4F}, {0, 0x75}, {0, 0x9F}},
    {BaseKey::kPgUp, {0, 0x49}, {0, 0x49}, {0, 0x84}, {0, 0x99}},
    {BaseKey::kPgDn, {0, 0x51}, {0, 0x51}, {0, 0x76}, {0, 0xA1}},
    {BaseKey::kIns, {0, 0x52}, {0, 0x52}, {0, 0x92}, {0, 0xA2}},
    {BaseKey::kDel, {0, 0x53}, {0, 0x53}, {0, 0x93}, {0, 0xA3}},
    {BaseKey::kCentre, {0, 0x4C}, {0, 0x4C}, {0, 0x8F}, {0, 0x9C}},
    {BaseKey::kF1, {0, 0x3B}, {0, 0x54}, {0, 0x5E}, {0, 0x68}},
    {BaseKey::kF2, {0, 0x3C}, {0, 0x55}, {0, 0x5F}, {0, 0x69}},
    {BaseKey::kF3, {0, 0x3D}, {0, 0x56}, {0, 0x60}, {0, 0x6A}},
    {BaseKey::kF4, {0, 0x3E}, {0, 0x57}, {0, 0x61}, {0, 0x6B}},
    {BaseKey::kF5, {0, 0x3F}, {0, 0x58}, {0, 0x62}, {0, 0x6C}},
    {BaseKey::kF6, {0, 0x40}, {0, 0x59}, {0, 0x63}, {0, 0x6D}},
    {BaseKey::kF7, {0, 0x41}, {0, 0x5A}, {0, 0x64}, {0, 0x6E}},
    {BaseKey::kF8, {0, 0x42}, {0, 0x5B}, {0, 0x65}, {0, 0x6F}},
    {BaseKey::kF9, {0, 0x43}, {0, 0x5C}, {0, 0x66}, {0, 0x70}},
    {BaseKey::kF10, {0, 0x44}, {0, 0x5D}, {0, 0x67}, {0, 0x71}},
    {BaseKey::kF11, {0, 0x85}, {0, 0x87}, {0, 0x89}, {0, 0x8B}},
    {BaseKey::kF12, {0, 0x86}, {0, 0x88}, {0, 0x8A}, {0, 0x8C}},
    {BaseKey::kTab, {9, 0x0F}, {0, 0x0F}, {0, 0x94}, {0, 0xA5}},
    {BaseKey::kEnter, {13, 0x1C}, {13, 0x1C}, {10, 0x1C}, {0, 0x1C}},
    {BaseKey::kBackspace, {8, 0x0E}, {8, 0x0E}, {0x7F, 0x0E}, {0, 0x0E}},
    {BaseKey::kEsc, {27, 0x01}, {27, 0x01}, {27, 0x01}, {0, 0x01}},
};

struct NameRow {
  std::string_view name;
  NamedKey key;
};

// ncurses' names of the unmodified and the shifted cursor keys, the keypad
// corners and the few control keys it reports by name.
constexpr NameRow kCursesNames[] = {
    {"KEY_UP", {BaseKey::kUp, 0}},
    {"KEY_DOWN", {BaseKey::kDown, 0}},
    {"KEY_LEFT", {BaseKey::kLeft, 0}},
    {"KEY_RIGHT", {BaseKey::kRight, 0}},
    {"KEY_HOME", {BaseKey::kHome, 0}},
    {"KEY_END", {BaseKey::kEnd, 0}},
    {"KEY_PPAGE", {BaseKey::kPgUp, 0}},
    {"KEY_NPAGE", {BaseKey::kPgDn, 0}},
    {"KEY_IC", {BaseKey::kIns, 0}},
    {"KEY_DC", {BaseKey::kDel, 0}},
    {"KEY_FIND", {BaseKey::kHome, 0}},
    {"KEY_SELECT", {BaseKey::kEnd, 0}},
    {"KEY_A1", {BaseKey::kHome, 0}},
    {"KEY_A3", {BaseKey::kPgUp, 0}},
    {"KEY_B2", {BaseKey::kCentre, 0}},
    {"KEY_C1", {BaseKey::kEnd, 0}},
    {"KEY_C3", {BaseKey::kPgDn, 0}},
    {"KEY_ENTER", {BaseKey::kEnter, 0}},
    {"KEY_BACKSPACE", {BaseKey::kBackspace, 0}},
    {"KEY_BTAB", {BaseKey::kTab, kShift}},
    {"kcbt2", {BaseKey::kTab, kShift}},
    {"KEY_SR", {BaseKey::kUp, kShift}},
    {"KEY_SF", {BaseKey::kDown, kShift}},
    {"KEY_SLEFT", {BaseKey::kLeft, kShift}},
    {"KEY_SRIGHT", {BaseKey::kRight, kShift}},
    {"KEY_SHOME", {BaseKey::kHome, kShift}},
    {"KEY_SEND", {BaseKey::kEnd, kShift}},
    {"KEY_SPREVIOUS", {BaseKey::kPgUp, kShift}},
    {"KEY_SNEXT", {BaseKey::kPgDn, kShift}},
    {"KEY_SIC", {BaseKey::kIns, kShift}},
    {"KEY_SDC", {BaseKey::kDel, kShift}},
};

// Stems of terminfo's extended names for modified cursor keys ("kLFT5");
// the digit after the stem is 1 + the xterm modifier bits.
constexpr NameRow kExtendedStems[] = {
    {"kUP", {BaseKey::kUp, 0}},     {"kDN", {BaseKey::kDown, 0}},  {"kLFT", {BaseKey::kLeft, 0}},
    {"kRIT", {BaseKey::kRight, 0}}, {"kHOM", {BaseKey::kHome, 0}}, {"kEND", {BaseKey::kEnd, 0}},
    {"kPRV", {BaseKey::kPgUp, 0}},  {"kNXT", {BaseKey::kPgDn, 0}}, {"kIC", {BaseKey::kIns, 0}},
    {"kDC", {BaseKey::kDel, 0}},
};

// The modifiers of each block of twelve xterm function keys (F1-F12, F13-F24...).
constexpr unsigned kXtermFKeyBlocks[] = {0, kShift, kCtrl, kCtrl | kShift, kAlt, kAlt | kShift};

BaseKey FKey(int n) { return static_cast<BaseKey>(static_cast<int>(BaseKey::kF1) + n - 1); }

std::optional<NamedKey> FunctionKey(int n, FKeyLayout layout) {
  if (n < 1) return std::nullopt;
  if (layout == FKeyLayout::kLinuxConsole) {
    if (n <= 12) return NamedKey{FKey(n), 0};
    if (n <= 20) return NamedKey{FKey(n - 10), kShift};
    return std::nullopt;
  }
  std::size_t block = static_cast<std::size_t>((n - 1) / 12);
  if (block >= std::size(kXtermFKeyBlocks)) return std::nullopt;
  return NamedKey{FKey((n - 1) % 12 + 1), kXtermFKeyBlocks[block]};
}

// Control characters that are keys of their own rather than Ctrl+letter.
std::optional<NamedKey> ControlKey(char32_t ch) {
  switch (ch) {
    case 8:
    case 0x7F: return NamedKey{BaseKey::kBackspace, 0};
    case 9: return NamedKey{BaseKey::kTab, 0};
    case 10:  // what a terminal can send for Ctrl+Enter: Ctrl+J
      return NamedKey{BaseKey::kEnter, kCtrl};
    case 13: return NamedKey{BaseKey::kEnter, 0};
    case 27: return NamedKey{BaseKey::kEsc, 0};
    default: return std::nullopt;
  }
}

// Ctrl with the keys that are not letters: Ctrl+@ (or Ctrl+Space) types 0,
// Ctrl+\ ] ^ _ type 0x1C to 0x1F.
struct ControlRow {
  char32_t ch;
  pc::Key key;
};
constexpr ControlRow kOtherControls[] = {
    {0x00, {0x00, 0x03}}, {0x1C, {0x1C, 0x2B}}, {0x1D, {0x1D, 0x1B}},
    {0x1E, {0x1E, 0x07}}, {0x1F, {0x1F, 0x0C}},
};

// The characters that have an Alt key on the PC keyboard besides letters and digits.
constexpr std::string_view kAltPunctuation = "[];'`\\,./-=";

}  // namespace

pc::Key BiosKey(NamedKey key) {
  const BiosRow& row = kBiosTable[static_cast<std::size_t>(key.base)];
  if ((key.mods & kCtrl) != 0) return row.ctrl;
  if ((key.mods & kAlt) != 0) return row.alt;
  if ((key.mods & kShift) != 0) return row.shift;
  return row.plain;
}

std::optional<NamedKey> ParseKeyName(std::string_view name, FKeyLayout layout) {
  for (const NameRow& row : kCursesNames) {
    if (row.name == name) return row.key;
  }
  constexpr std::string_view kFPrefix = "KEY_F(";
  if (name.starts_with(kFPrefix) && name.ends_with(")")) {
    std::string_view digits = name.substr(kFPrefix.size(), name.size() - kFPrefix.size() - 1);
    int n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return FunctionKey(n, layout);
  }
  for (const NameRow& row : kExtendedStems) {
    if (!name.starts_with(row.name)) continue;
    std::string_view rest = name.substr(row.name.size());
    if (rest.empty()) return NamedKey{row.key.base, kShift};  // kUP, kDN: shifted
    if (rest.size() == 1 && rest[0] >= '2' && rest[0] <= '8') {
      return NamedKey{row.key.base, static_cast<unsigned>(rest[0] - '1')};
    }
  }
  return std::nullopt;
}

std::optional<pc::Key> CharKey(char32_t ch) {
  if (auto named = ControlKey(ch)) return BiosKey(*named);
  for (const ControlRow& row : kOtherControls) {
    if (row.ch == ch) return row.key;
  }
  if (ch >= 1 && ch <= 26) {
    return pc::Key{static_cast<std::uint8_t>(ch),
                   pc::keys::ScanCodeOf(static_cast<char>('a' + ch - 1))};
  }
  if (ch >= 0x20 && ch < 0x7F) {
    char c = static_cast<char>(ch);
    return pc::Key{static_cast<std::uint8_t>(c), pc::keys::ScanCodeOf(c)};
  }
  // Anything else is typed as its CP437 character, as the PC's Alt+keypad
  // entry would type it: no scan code.
  int byte = dos::UnicodeToCp437(ch);
  if (byte < 0x80) return std::nullopt;
  return pc::Key{static_cast<std::uint8_t>(byte), 0};
}

std::optional<pc::Key> AltCharKey(char32_t ch) {
  if (auto named = ControlKey(ch)) {
    return BiosKey({named->base, named->mods | kAlt});
  }
  if (ch >= 0x80) return std::nullopt;
  char c = static_cast<char>(ch);
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  bool has_alt = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 kAltPunctuation.find(c) != std::string_view::npos;
  if (!has_alt) return std::nullopt;
  return pc::Key{0, pc::keys::AltScanCodeOf(c)};
}

}  // namespace term
