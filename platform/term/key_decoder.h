#pragma once

#include <deque>
#include <optional>

#include "platform/pc/backend.h"
#include "platform/termcore/key_table.h"

namespace term {

// One item of terminal input as ncurses reports it.
struct TermEvent {
  enum class Kind {
    kChar,        // a typed character (Unicode)
    kKey,         // a key the terminal description names
    kUnknownKey,  // a key code with no PC meaning
    kMouse,       // a mouse event
    kResize,      // the terminal changed its size
  };
  Kind kind = Kind::kChar;
  char32_t ch = 0;
  NamedKey key;
  pc::MouseClick click;      // 1-based cell of a mouse event
  bool button_down = false;  // the event is a press or click of the first button
};

// Where the decoder reads terminal input from.
class EventSource {
 public:
  virtual ~EventSource() = default;
  // The next event, waiting up to `timeout_ms` (-1 waits for ever, 0 only
  // takes what has already arrived).
  virtual std::optional<TermEvent> Read(int timeout_ms) = 0;
};

// What one step of decoding gave.
struct Decoded {
  enum class Kind {
    kNothing,           // no input in time, or input with no meaning for the PC
    kKey,               // a BIOS key for the program
    kScrollLockToggle,  // the Scroll Lock stand-in key
    kResize,
  };
  Kind kind = Kind::kNothing;
  pc::Key key;
  pc::MouseClick click;  // where a mouse click ({0, kMouseClickScan}) was
};

// Turns terminal input into BIOS keys. Alt arrives from a terminal as Esc
// followed by the key; ncurses has already waited its short Esc delay before
// it hands over a lone Esc, so whatever follows at once belongs to the same
// keystroke and anything later is a key of its own.
//
// Scroll Lock cannot be read from a terminal, so Ctrl+Alt+S (Esc then 0x13),
// which no PC program receives as a key, stands in for it: the decoder
// reports it as a toggle and the program never sees it.
class KeyDecoder {
 public:
  void set_mouse_reporting(bool on) { mouse_reporting_ = on; }

  Decoded Next(EventSource& source, int timeout_ms);

 private:
  std::optional<TermEvent> Read(EventSource& source, int timeout_ms);
  Decoded AfterEsc(EventSource& source);
  void SkipControlSequence(EventSource& source, char32_t introducer);

  bool mouse_reporting_ = false;
  std::deque<TermEvent> unread_;
};

}  // namespace term
