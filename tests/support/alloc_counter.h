// Counts heap allocations made by the calling thread, so that tests can show that chart and
// search code allocates nothing. Link alloc_counter.cpp into the test executable.
#pragma once

#include <cstddef>

namespace tarvex::testing {

std::size_t AllocationCount();

// Runs f and returns how many allocations it made.
template <typename F>
std::size_t CountAllocations(F&& f) {
  const std::size_t before = AllocationCount();
  f();
  return AllocationCount() - before;
}

}  // namespace tarvex::testing
