#include "keyboard/fatal_exit.h"

#include "platform/dos/program_exit.h"
#include "reader/line_text.h"

namespace keyboard {

void FatalExit(ScreenLayer& layer, std::string_view message,
               std::initializer_list<std::string_view> notes) {
  pc::Pc& pc = layer.pc();
  layer.ResetScreen();
  if (pc.backend.taken_over()) {
    pc.backend.Present(pc.screen);
    pc.backend.Release();
  }
  pc.console.WriteLine();
  for (std::string_view note : notes) pc.console.WriteLine(CutText(note, kMaxLineLength));
  pc.console.WriteLine(CutText(message, kMaxLineLength));
  throw dos::ProgramExit{1};
}

}  // namespace keyboard
