// A small full-screen program for the terminal tests: draws boxes, shades and
// the sixteen colours, shows the Scroll Lock state while it polls for keys,
// and echoes every key it receives as "#n key CH:SC".
//   q  quits normally      x  ends with exit code 3 through ProgramExit
//   e  writes a line on standard error     z  crashes (SIGSEGV)
//   m  switches mouse reporting on or off
#include <signal.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/dos/break_state.h"
#include "platform/dos/program_exit.h"
#include "platform/pc/pc.h"
#include "platform/termcore/open_terminal.h"

namespace {

void DrawFixed(pc::Screen& screen) {
  screen.Fill(screen.Whole(), 0xB1, 0x07);
  screen.Write(1, 1, " term probe: q quit, x exit 3, e stderr, z crash, m mouse ", 0x70);
  // A double frame with single inner lines, as the toolkit draws them.
  screen.Write(3, 2, "\xC9\xCD\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCD\xBB", 0x1F);
  screen.Write(4, 2, "\xBA Box \xBA \x10\x11\x18 \xBA", 0x1F);
  screen.Write(5, 2, "\xC8\xCD\xCD\xCD\xCD\xCA\xCD\xCD\xCD\xCD\xBC", 0x1F);
  screen.Write(3, 20, "\xD5\xCD\xCD\xB8", 0x0E);
  screen.Write(4, 20, "\xB3\xB0\xB2\xB3", 0x0E);
  screen.Write(5, 20, "\xD4\xCD\xCD\xBE", 0x0E);
  for (int colour = 0; colour < 16; ++colour) {
    const auto attr = static_cast<std::uint8_t>(colour << 4 | (15 - colour));
    screen.Write(7, 2 + colour * 3, " " + std::string(1, "0123456789ABCDEF"[colour]) + " ", attr);
  }
  screen.Write(8, 2, "blinking", 0x8E);
}

void ShowLine(pc::Screen& screen, int row, const std::string& text) {
  screen.Fill({1, row, 80, row}, ' ', 0x07);
  screen.Write(row, 2, text, 0x0F);
}

}  // namespace

int main() {
  std::unique_ptr<pc::Backend> terminal;
  try {
    terminal = term::OpenTerminal("term_probe");
    dos::BreakState break_state;
    dos::BreakState::Set(false);
    pc::Pc pc(*terminal);
    pc.console.WriteLine("term probe starting");
    terminal->TakeOver(pc.screen);
    DrawFixed(pc.screen);
    ShowLine(pc.screen, 12, "mode " + std::to_string(pc.screen.video_mode()));
    pc.screen.SetCursor(10, 2);
    int count = 0;
    bool shown_scroll = false;
    bool first = true;
    for (;;) {
      // Watch Scroll Lock while no key is waiting, as the key capture does.
      while (!pc.keyboard.KeyPressed()) {
        const bool scroll = pc.keyboard.ScrollLock();
        if (first || scroll != shown_scroll) {
          ShowLine(pc.screen, 11, scroll ? "scroll on" : "scroll off");
          shown_scroll = scroll;
          first = false;
        }
      }
      const pc::Key key = pc.keyboard.ReadKey();
      char text[48];
      std::snprintf(text, sizeof text, "#%d key %02X:%02X", ++count, key.ch, key.scan);
      std::string line = text;
      if (key == pc::Key{0, pc::kMouseClickScan}) {
        line += " click " + std::to_string(terminal->last_click().row) + "," +
                std::to_string(terminal->last_click().col);
      }
      ShowLine(pc.screen, 10, line);
      if (key.ch == 'q') break;
      if (key.ch == 'x') throw dos::ProgramExit{3};
      if (key.ch == 'e') std::fprintf(stderr, "probe wrote this on stderr\n");
      if (key.ch == 'z') raise(SIGSEGV);
      if (key.ch == 'm') terminal->SetMouseReporting(!terminal->mouse_reporting());
    }
    terminal->Release();
    pc.console.WriteLine("term probe done");
    return 0;
  } catch (const dos::ProgramExit& end) {
    return end.code;
  }
}
