#pragma once

#include <optional>
#include <vector>

#include "platform/term/key_decoder.h"
#include "platform/termcore/key_table.h"

// ncurses' WINDOW, declared here so that users of this header do not get
// curses.h and its macros.
struct _win_st;  // NOLINT(bugprone-reserved-identifier): the name is ncurses' own

namespace term {

// Terminal input of the current ncurses screen as TermEvents.
class CursesInput : public EventSource {
 public:
  CursesInput(_win_st* window, FKeyLayout layout) : window_(window), layout_(layout) {}

  // Teaches ncurses the common key sequences that the terminal description
  // lacks (see FallbackKeySequences), each under a key code of our own.
  void DefineFallbackKeys();

  std::optional<TermEvent> Read(int timeout_ms) override;

 private:
  TermEvent FromKeyCode(int code) const;
  void SkipMouseReport() const;

  _win_st* window_;
  FKeyLayout layout_;
  std::vector<NamedKey> fallback_keys_;  // by code - kFallbackCodeBase
};

}  // namespace term
