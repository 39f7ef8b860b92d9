#include "platform/term/key_decoder.h"

namespace term {
namespace {

constexpr char32_t kEscChar = 27;
constexpr char32_t kScrollLockToggleChar = 0x13;  // Ctrl+S, sent after Esc for Ctrl+Alt+S

Decoded KeyResult(pc::Key key) { return {Decoded::Kind::kKey, key, {}}; }

bool IsChar(const TermEvent& e, char32_t ch) {
  return e.kind == TermEvent::Kind::kChar && e.ch == ch;
}

}  // namespace

std::optional<TermEvent> KeyDecoder::Read(EventSource& source, int timeout_ms) {
  if (!unread_.empty()) {
    TermEvent e = unread_.front();
    unread_.pop_front();
    return e;
  }
  return source.Read(timeout_ms);
}

Decoded KeyDecoder::Next(EventSource& source, int timeout_ms) {
  std::optional<TermEvent> event = Read(source, timeout_ms);
  if (!event) return {};
  switch (event->kind) {
    case TermEvent::Kind::kResize: return {Decoded::Kind::kResize, {}, {}};
    case TermEvent::Kind::kMouse:
      if (!mouse_reporting_ || !event->button_down) return {};
      return {Decoded::Kind::kKey, {0, pc::kMouseClickScan}, event->click};
    case TermEvent::Kind::kUnknownKey: return {};
    case TermEvent::Kind::kKey: return KeyResult(BiosKey(event->key));
    case TermEvent::Kind::kChar: break;
  }
  if (event->ch == kEscChar) return AfterEsc(source);
  if (auto key = CharKey(event->ch)) return KeyResult(*key);
  return {};
}

Decoded KeyDecoder::AfterEsc(EventSource& source) {
  const pc::Key esc = *CharKey(kEscChar);
  std::optional<TermEvent> next = Read(source, 0);
  if (!next) return KeyResult(esc);
  if (IsChar(*next, kScrollLockToggleChar)) return {Decoded::Kind::kScrollLockToggle, {}, {}};
  if (IsChar(*next, '[') || IsChar(*next, 'O')) {
    // Esc [ or Esc O with more behind it at once is a control sequence that
    // the terminal description does not know (a key of another terminal
    // type, a report). Handing its bytes to the program as typed keys would
    // put garbage into whatever it edits, so it is dropped whole.
    std::optional<TermEvent> more = Read(source, 0);
    if (!more) return KeyResult(*AltCharKey(next->ch));
    unread_.push_front(*more);
    SkipControlSequence(source, next->ch);
    return {};
  }
  if (next->kind == TermEvent::Kind::kChar) {
    if (auto key = AltCharKey(next->ch)) return KeyResult(*key);
  } else if (next->kind == TermEvent::Kind::kKey) {
    return KeyResult(BiosKey({next->key.base, next->key.mods | kAlt}));
  }
  // No Alt form: the two are separate keys.
  unread_.push_front(*next);
  return KeyResult(esc);
}

void KeyDecoder::SkipControlSequence(EventSource& source, char32_t introducer) {
  // SS3 (Esc O) carries one final character; CSI (Esc [) carries parameter
  // and intermediate characters (0x20 to 0x3F) up to a final one (0x40 to 0x7E).
  for (bool first = true;; first = false) {
    std::optional<TermEvent> e = Read(source, 0);
    if (!e) return;
    if (e->kind != TermEvent::Kind::kChar || e->ch < 0x20 || e->ch > 0x7E) {
      unread_.push_front(*e);
      return;
    }
    if (introducer == 'O') return;
    if (e->ch >= 0x40) {
      // Esc [ M without parameters is a mouse report in the old encoding:
      // button, column and row follow as three characters (a click still on
      // its way when reporting was switched off).
      if (first && e->ch == 'M') {
        for (int i = 0; i < 3; ++i) {
          std::optional<TermEvent> byte = Read(source, 0);
          if (!byte) return;
          if (byte->kind != TermEvent::Kind::kChar) {
            unread_.push_front(*byte);
            return;
          }
        }
      }
      return;
    }
  }
}

}  // namespace term
