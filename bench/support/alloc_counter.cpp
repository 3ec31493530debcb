/*
 * Replaces the global new and delete operators for the whole program, so that each allocation
 * through them adds to one atomic counter. Benchmarks read the counter before and after a loop and
 * use the difference. While tracing is on, an allocation also writes its call stack to stderr.
 * Memory taken straight from malloc is not counted.
 */
#include "support/alloc_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

static std::atomic<size_t> g_allocations{0};
static std::atomic<bool> g_trace{false};
static thread_local bool t_tracing = false;

namespace bench {
size_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
void TraceAllocations(bool on) {
  static const bool wanted = std::getenv("AIRSIDE_ALLOC_TRACE") != nullptr;
  g_trace.store(on && wanted, std::memory_order_relaxed);
}
}  // namespace bench

// Where an allocation came from, on stderr (addresses; tools/alloc_sites.py names them).
static void TraceAllocation() {
  // The per-thread flag stops recursion: an allocation made inside the trace is counted but not
  // traced again.
  if (!g_trace.load(std::memory_order_relaxed) || t_tracing) return;
  t_tracing = true;
  void* frames[20];
  int n = backtrace(frames, 20);
  backtrace_symbols_fd(frames, n, 2);
  (void)!write(2, "--\n", 3);
  t_tracing = false;
}

void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  TraceAllocation();
  // malloc(0) may return null, which would be taken for a failure here, so a size of zero asks for
  // one byte.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, std::align_val_t a) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // The size is rounded up to a multiple of the alignment for aligned_alloc: 20 bytes at 16 become
  // 32.
  if (void* p = std::aligned_alloc(size_t(a), (n + size_t(a) - 1) / size_t(a) * size_t(a))) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
