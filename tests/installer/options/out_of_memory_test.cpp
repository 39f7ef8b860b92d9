// When building the screen runs out of memory, the user is told and the
// record stays as it was. Allocation failure is simulated by making the n-th
// allocation after arming fail once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "installer/main_record.h"
#include "installer/options_screen.h"
#include "installer/status_line.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/screen_dump.h"
#include "platform/pc/bios_keys.h"

namespace {
// Allocations left before the one that fails; negative when disarmed.
long allocations_before_failure = -1;
// Every allocation made, to measure how many building the screen takes.
long allocations_made = 0;
}  // namespace

// The replacements below pair malloc with free; the compiler cannot see that
// they replace the global pair together.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  ++allocations_made;
  if (allocations_before_failure == 0) {
    allocations_before_failure = -1;
    throw std::bad_alloc();
  }
  if (allocations_before_failure > 0) --allocations_before_failure;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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
  const long start = allocations_made;
  EditOptions(pc, record, pending, [&](int) {
    if (at_key < 0) at_key = allocations_made - start;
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
  allocations_before_failure = until_key * GetParam() / 8;
  EditOptions(pc, record, pending, no_help);
  const bool failed = allocations_before_failure == -1;
  allocations_before_failure = -1;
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
