#include <memory>

#include "platform/termcore/open_terminal.h"
#include "platform/webcon/web_backend.h"

namespace term {

// In the browser the program's terminal is its page.
std::unique_ptr<pc::Backend> OpenTerminal(std::string_view) {
  return std::make_unique<webcon::WebBackend>();
}

}  // namespace term
