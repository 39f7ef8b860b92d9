// When building the screen runs out of memory, the program ends at once with
// exit code 0 and no file is written. Allocation failure is simulated by
// making the n-th allocation after arming fail once.
#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <vector>

#include "installer/editor/external_editor_screen.h"
#include "platform/dos/program_exit.h"
#include "platform/headless/headless_backend.h"
#include "platform/pc/bios_keys.h"
#include "reader/main_record.h"
#include "reader/record_bytes.h"
#include "tests/support/failing_allocator.h"
#include "tests/support/scratch_dir.h"

namespace installer {
namespace {

// Notes the allocation count each time a key has been read, after the
// scripted backend's own bookkeeping, so that a span between two keys holds
// only the program's own allocations.
class CountingBackend : public headless::HeadlessBackend {
 public:
  CountingBackend() { at_waits.reserve(16); }
  pc::Key WaitKey(const pc::Screen& screen) override {
    pc::Key key = headless::HeadlessBackend::WaitKey(screen);
    at_waits.push_back(test_support::AllocationsMade());
    return key;
  }
  std::vector<long> at_waits;
};

void Script(headless::HeadlessBackend& backend) {
  // "Did not locate", "Configure...?", then leave the screen without saving.
  backend.Key(pc::keys::kSpace).Type("Y").Key(pc::keys::kEsc).Type("N");
}

MainAreaRecord WorkRecord() {
  MainAreaRecord rec = DefaultMainRecord();
  SetString(rec, kWorkPath, kPathCapacity, "C:\\WORK\\");
  return rec;
}

class OutOfMemory : public ::testing::TestWithParam<int> {};

TEST_P(OutOfMemory, WhileBuildingTheScreenEndsTheProgramWithCodeZero) {
  ScratchDir dir;
  const MainAreaRecord main = WorkRecord();
  // From the answer to the question to the first field being shown, the
  // allocations are nearly all the screen's building. Counts run from the call.
  long build_start = 0, build_end = 0;
  {
    CountingBackend backend;
    Script(backend);
    pc::Pc pc(backend);
    const long base = test_support::AllocationsMade();
    ExternalEditorSetup(pc, "KW.EXE", main, {}, nullptr);
    ASSERT_GE(backend.at_waits.size(), 3u);
    build_start = backend.at_waits[1] - base;
    build_end = backend.at_waits[2] - base;
  }
  ASSERT_GT(build_end - build_start, 22);  // at least a label and a field each

  CountingBackend backend;
  Script(backend);
  pc::Pc pc(backend);
  int code = -1;
  test_support::FailAllocationAfter(build_start + (build_end - build_start) * GetParam() / 8);
  try {
    ExternalEditorSetup(pc, "KW.EXE", main, {}, nullptr);
  } catch (const dos::ProgramExit& end) {
    code = end.code;
  }
  const bool failed = test_support::DisarmAllocationFailure();
  ASSERT_TRUE(failed) << "the run never reached the failing allocation";
  EXPECT_EQ(code, 0);
  // The questions were asked; the screen never ran.
  EXPECT_EQ(backend.at_waits.size(), 2u);
  EXPECT_FALSE(std::filesystem::exists("KWEXTED.CFG"));
}

// An eighth, a quarter, three eighths and half way through the building.
INSTANTIATE_TEST_SUITE_P(Allocations, OutOfMemory, ::testing::Values(1, 2, 3, 4));

}  // namespace
}  // namespace installer
