// Counts every operator new of the test or benchmark binary that includes this header, so
// that it can check or report the allocations of the code it measures: read g_allocations
// before and after. The replacement allocation functions are defined here, so exactly one
// source file of a binary includes it.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> g_allocations{0};

// All out of line: inlined into their callers, malloc and free look to GCC like a mismatch
// with the `new` and `delete` the callers wrote.
[[gnu::noinline]] void* operator new(size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, size_t) noexcept { std::free(p); }
