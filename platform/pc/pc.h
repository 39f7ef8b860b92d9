#pragma once

#include "platform/pc/backend.h"
#include "platform/pc/console.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/screen.h"

namespace pc {

// The emulated PC that the programs run on: its screen, keyboard and console,
// connected to one backend. Passed down by reference; there is one per run.
struct Pc {
  explicit Pc(Backend& b)
      : backend(b), screen(b.rows(), b.video_mode()), keyboard(b, screen), console(screen, b) {}
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  void Beep(int hz, int ms) { backend.Beep(hz, ms); }

  Backend& backend;
  Screen screen;
  Keyboard keyboard;
  Console console;
};

}  // namespace pc
