// Counts every operator new of the benchmark binary that includes this header, so that a
// benchmark can report the allocations of the code it measures: read g_allocations before
// and after. The replacement allocation functions are defined here, so exactly one source
// file of a binary includes it.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> g_allocations{0};

void* operator new(size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
