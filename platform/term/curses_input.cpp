#include "platform/term/curses_input.h"

#include <curses.h>

#include <cstring>

#include "platform/term/fallback_keys.h"

namespace term {
namespace {

// Key codes for the sequences we add; far above ncurses' own codes (up to
// KEY_MAX and the few hundred it gives terminfo's extended keys) and below
// the 16-bit limit of its key tables.
constexpr int kFallbackCodeBase = 0x4000;

}  // namespace

void CursesInput::DefineFallbackKeys() {
  fallback_keys_.clear();
  for (const KeySequence& seq : FallbackKeySequences()) {
    // 0: the sequence is free; otherwise it is already a key, or a prefix of one.
    if (key_defined(seq.bytes.c_str()) != 0) continue;
    int code = kFallbackCodeBase + static_cast<int>(fallback_keys_.size());
    if (define_key(seq.bytes.c_str(), code) == OK) fallback_keys_.push_back(seq.key);
  }
}

TermEvent CursesInput::FromKeyCode(int code) const {
  TermEvent e;
  if (code == KEY_RESIZE) {
    e.kind = TermEvent::Kind::kResize;
    return e;
  }
  if (code == KEY_MOUSE) {
    e.kind = TermEvent::Kind::kMouse;
    MEVENT mouse{};
    if (getmouse(&mouse) == OK) {
      e.click = {mouse.y + 1, mouse.x + 1};
      e.button_down = (mouse.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED)) != 0;
    } else {
      SkipMouseReport();
    }
    return e;
  }
  const int index = code - kFallbackCodeBase;
  if (index >= 0 && index < static_cast<int>(fallback_keys_.size())) {
    e.kind = TermEvent::Kind::kKey;
    e.key = fallback_keys_[static_cast<std::size_t>(index)];
    return e;
  }
  const char* name = keyname(code);
  std::optional<NamedKey> key = name != nullptr ? ParseKeyName(name, layout_) : std::nullopt;
  e.kind = key ? TermEvent::Kind::kKey : TermEvent::Kind::kUnknownKey;
  if (key) e.key = *key;
  return e;
}

void CursesInput::SkipMouseReport() const {
  // With reporting off, ncurses still knows the report's introducer (the
  // terminal's kmous) but leaves the rest of the report unread; a click
  // still on its way when reporting was switched off would otherwise type
  // its coordinates. SGR reports (introducer ending in '<') run up to 'M'
  // or 'm'; the old encoding carries three characters.
  const char* introducer = tigetstr("kmous");
  // tigetstr answers (char*)-1 for a capability that is not a string.
  // NOLINTNEXTLINE(performance-no-int-to-ptr): that value is ncurses' own.
  const bool sgr = introducer != nullptr && introducer != reinterpret_cast<char*>(-1) &&
                   *introducer != '\0' && introducer[std::strlen(introducer) - 1] == '<';
  constexpr int kLongestSgrReport = 16;
  wtimeout(window_, 0);
  for (int i = 0; i < (sgr ? kLongestSgrReport : 3); ++i) {
    wint_t ch = 0;
    if (wget_wch(window_, &ch) != OK) return;
    if (sgr && (ch == 'M' || ch == 'm')) return;
  }
}

std::optional<TermEvent> CursesInput::Read(int timeout_ms) {
  wtimeout(window_, timeout_ms);
  wint_t ch = 0;
  int result = wget_wch(window_, &ch);
  if (result == ERR) return std::nullopt;
  if (result == KEY_CODE_YES) return FromKeyCode(static_cast<int>(ch));
  TermEvent e;
  e.kind = TermEvent::Kind::kChar;
  e.ch = static_cast<char32_t>(ch);
  return e;
}

}  // namespace term
