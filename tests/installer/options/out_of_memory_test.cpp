// When building the screen runs out of memory, the user is told and the
// record stays as it was. Allocation failure is simulated by making the n-th
// allocation after arming fail once.
#include <gtest/gtest.h>

#include <new>

#include "installer/core/status_line.h"
#include "installer/options/options_screen.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/screen_dump.h"
#include "platform/pc/bios_keys.h"
#include "reader/main_record.h"
#include "tests/support/failing_allocator.h"

namespace installer {
namespace {

// The allocations from the start of EditOptions until F1 pressed at the
// first option reaches the help hook. Building the screen takes most of
// them, so failing one in the first half always hits the building.
long AllocationsUntilFirstKey() {
  headless::HeadlessBackend backend;
  backend.Key(pc::keys::F(1)).Key(pc::keys::kEsc);
  pc::Pc pc(backend);
  MainAreaRecord record = DefaultMainRecord();
  bool pending = false;
  long at_key = -1;
  const long start = test_support::AllocationsMade();
  EditOptions(pc, record, pending, [&](int) {
    if (at_key < 0) at_key = test_support::AllocationsMade() - start;
  });
  return at_key;
}

class OutOfMemory : public ::testing::TestWithParam<int> {};

TEST_P(OutOfMemory, WhileBuildingTheScreenShowsInsufficientMemory) {
  const long until_key = AllocationsUntilFirstKey();
  ASSERT_GT(until_key, 72);  // at least one per option
  headless::HeadlessBackend backend;
  backend.Key(pc::keys::kSpace);  // the notice's key; the screen itself never runs
  pc::Pc pc(backend);
  MainAreaRecord record = DefaultMainRecord();
  bool pending = false;
  const std::function<void(int)> no_help;
  test_support::FailAllocationAfter(until_key * GetParam() / 8);
  EditOptions(pc, record, pending, no_help);
  const bool failed = test_support::DisarmAllocationFailure();
  ASSERT_TRUE(failed) << "the screen was built without reaching the failing allocation";
  ASSERT_EQ(backend.screens_at_waits().size(), 1u);
  EXPECT_EQ(headless::Row(backend.screens_at_waits()[0], 25),
            CentreInWidth("Insufficient memory. Press any key...", 80));
  EXPECT_EQ(record, DefaultMainRecord());
  EXPECT_FALSE(pending);
  EXPECT_EQ(backend.pending(), 0u);
}

// The first allocation, and ones an eighth, a quarter and half way to the first key.
INSTANTIATE_TEST_SUITE_P(Allocations, OutOfMemory, ::testing::Values(0, 1, 2, 4));

}  // namespace
}  // namespace installer
