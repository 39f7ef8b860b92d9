// kwqinst: the installation program of the Quillpost reader.
#include <cstdio>
#include <exception>
#include <memory>
#include <new>

#include "installer/kwqinst.h"
#include "platform/dos/program_exit.h"
#include "platform/term/open_terminal.h"

int main() {
  std::unique_ptr<pc::Backend> terminal;
  try {
    terminal = term::OpenTerminal("kwqinst");
    return installer::RunKwqinst(*terminal, installer::KwqinstEnvironment{});
  } catch (const dos::ProgramExit& end) {
    return end.code;
  } catch (const std::bad_alloc&) {
    terminal.reset();
    std::fputs("Insufficient memory\n", stdout);
    return 1;
  } catch (const std::exception& e) {
    // The terminal backend restores the screen as it is destroyed.
    terminal.reset();
    std::fprintf(stderr, "kwqinst: %s\n", e.what());
    return 1;
  }
}
