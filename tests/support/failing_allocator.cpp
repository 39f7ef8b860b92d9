#include "tests/support/failing_allocator.h"

#include <cstdlib>
#include <new>

namespace {
long allocations_before_failure = -1;  // negative when disarmed
long allocations_made = 0;
}  // namespace

namespace test_support {

void FailAllocationAfter(long n) { allocations_before_failure = n; }

bool DisarmAllocationFailure() {
  const bool failed = allocations_before_failure == -1;
  allocations_before_failure = -1;
  return failed;
}

long AllocationsMade() { return allocations_made; }

}  // namespace test_support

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
