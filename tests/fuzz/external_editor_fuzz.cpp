// Any file as KWEXTED.CFG, taken through the Editor screen: asked to edit it,
// left at once and saved. A file shorter than the record is announced and
// left as it was; from a longer one the first 269 bytes come back unchanged,
// as the whole file, since nothing was edited.
#include <cstdlib>

#include "installer/editor/external_editor_screen.h"
#include "platform/dos/program_exit.h"
#include "platform/headless/headless_backend.h"
#include "platform/pc/bios_keys.h"
#include "reader/external_editor_record.h"
#include "reader/main_record.h"
#include "tests/fuzz/fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnterFuzzScratch();
  const std::string file = AsString(data, size);
  ScratchDir::Write("KWEXTED.CFG", file);
  namespace k = pc::keys;
  headless::HeadlessBackend backend;
  // Edit the file, leave the screen, save; spaces for any notice on the way.
  backend.Type("Y").Key(k::kEsc).Type("Y").Key(k::kSpace).Key(k::kSpace).Key(k::kSpace);
  pc::Pc pc(backend);
  const installer::MainAreaRecord main_record = installer::DefaultMainRecord();
  try {
    installer::ExternalEditorSetup(pc, "KW.EXE", main_record, {}, [](int) {});
  } catch (const headless::ScriptExhausted&) {
    std::abort();  // the screen asked for more than leaving it takes
  } catch (const dos::ProgramExit&) {
    std::abort();
  }
  const std::string after = ScratchDir::Read("KWEXTED.CFG");
  if (size < installer::kEditorRecordSize ? after != file
                                          : after != file.substr(0, installer::kEditorRecordSize)) {
    std::abort();
  }
  return 0;
}
