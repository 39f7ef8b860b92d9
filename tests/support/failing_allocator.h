#pragma once

// A global operator new that can be told to fail once, for the tests of what
// the program does when memory runs out. Link failing_allocator.cpp into a test
// binary of its own, or into one whose other tests leave it disarmed.
namespace test_support {

// The n-th allocation from now (0: the next one) throws std::bad_alloc, once.
void FailAllocationAfter(long n);
// Disarms the failure; true when it had happened.
bool DisarmAllocationFailure();
// Every allocation made so far, to measure how many a piece of work takes.
long AllocationsMade();

}  // namespace test_support
