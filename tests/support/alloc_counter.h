// Counts heap allocations made by the calling thread, so that tests can show that chart and
// search code allocates nothing, and the most heap it holds at once, so that they can show what
// a reader costs. Link alloc_counter.cpp into the test executable.
#pragma once

#include <cstddef>

namespace tarvex::testing {

std::size_t AllocationCount();
// Heap bytes the calling thread holds now (those it allocated less those it freed), and the
// most it has held since the last ResetHeapPeak.
std::size_t HeapBytes();
std::size_t HeapPeak();
void ResetHeapPeak();

// Runs f and returns how many allocations it made.
template <typename F>
std::size_t CountAllocations(F&& f) {
  const std::size_t before = AllocationCount();
  f();
  return AllocationCount() - before;
}

// Runs f and returns the most heap it held at once beyond what was held before it ran.
template <typename F>
std::size_t PeakHeapBytes(F&& f) {
  const std::size_t before = HeapBytes();
  ResetHeapPeak();
  f();
  return HeapPeak() > before ? HeapPeak() - before : 0;
}

}  // namespace tarvex::testing
