// console_probe: the console backend on its own, for the tmux tests under
// wine. Row 1 holds a blinking word and row 2 a steady one; each key read is
// written on row 4 as "key CH SCAN" (decimal) until Esc, then the same lines
// again as plain text once the console is given back, below the line the
// probe wrote before it took the console over.
#include <cstdio>
#include <string>

#include "platform/pc/bios_keys.h"
#include "platform/pc/screen.h"
#include "platform/term/open_terminal.h"

int main() {
  auto backend = term::OpenTerminal("console_probe");
  backend->WritePlain("before the probe\r\n");
  pc::Screen screen(backend->rows(), backend->video_mode());
  screen.Write(1, 1, "BLINKING", 0x9E);  // bright yellow on blue, blinking
  screen.Write(2, 1, "STEADY", 0x1E);
  backend->TakeOver(screen);
  std::string log;
  for (;;) {
    const pc::Key key = backend->WaitKey(screen);
    if (key == pc::keys::kEsc) break;
    const std::string line =
        "key " + std::to_string(key.ch) + " " + std::to_string(key.scan) + "      ";
    screen.Write(4, 1, line, 0x07);
    log += line + "\r\n";
  }
  backend->Release();
  backend->WritePlain(log);
  return 0;
}
