// Any file as KWMAIN.CFG, loaded as the Load item loads it: a file of a known
// size fills the two working copies with its bytes exactly; any other file is
// refused and leaves them as they were.
#include <algorithm>
#include <cstdlib>

#include "installer/core/installer_state.h"
#include "installer/spine/config_file.h"
#include "platform/dos/program_exit.h"
#include "platform/headless/headless_backend.h"
#include "platform/pc/bios_keys.h"
#include "tests/fuzz/fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnterFuzzScratch();
  ScratchDir::Write("KWMAIN.CFG", AsString(data, size));
  headless::HeadlessBackend backend;
  // Enter takes the question's default; Space ends a notice.
  backend.Key(pc::keys::kEnter).Key(pc::keys::kSpace).Key(pc::keys::kSpace);
  pc::Pc pc(backend);
  installer::InstallerState state;
  const installer::InstallerState before;
  try {
    installer::LoadConfigFile(pc, state);
  } catch (const dos::ProgramExit&) {
    std::abort();  // a whole file of a known size always reads
  }

  const auto main_length = installer::MainRecordLengthForFileSize(static_cast<std::int64_t>(size));
  if (!main_length) {
    if (state.changes_pending || state.main_record != before.main_record ||
        state.screen_record != before.screen_record) {
      std::abort();
    }
    return 0;
  }
  const std::uint8_t* screen = data + *main_length;
  if (!state.changes_pending || !std::equal(data, screen, state.main_record.begin()) ||
      !std::equal(state.main_record.begin() + static_cast<std::ptrdiff_t>(*main_length),
                  state.main_record.end(),
                  before.main_record.begin() + static_cast<std::ptrdiff_t>(*main_length)) ||
      !std::equal(screen, data + size, state.screen_record.begin(), state.screen_record.end())) {
    std::abort();
  }
  return 0;
}
