#include "support/alloc_counter.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {
thread_local std::size_t gAllocations = 0;
thread_local std::size_t gBytes = 0;
thread_local std::size_t gPeak = 0;
}  // namespace

namespace tarvex::testing {
std::size_t AllocationCount() { return gAllocations; }
std::size_t HeapBytes() { return gBytes; }
std::size_t HeapPeak() { return gPeak; }
void ResetHeapPeak() { gPeak = gBytes; }
}  // namespace tarvex::testing

void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) {
    gBytes += ::malloc_usable_size(p);
    if (gBytes > gPeak) gPeak = gBytes;
    return p;
  }
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept {
  if (!p) return;
  // Memory freed by another thread than the one that took it may take this one's count below
  // zero; the count then starts again from nothing.
  const std::size_t size = ::malloc_usable_size(p);
  gBytes = gBytes > size ? gBytes - size : 0;
  std::free(p);
}
void operator delete[](void* p) noexcept { ::operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { ::operator delete(p); }
