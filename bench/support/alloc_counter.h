#pragma once
// Counts heap allocations made by this benchmark binary (operator new is replaced in alloc_counter.cpp).
#include <cstddef>

namespace bench {
size_t AllocationCount();
// With AIRSIDE_ALLOC_TRACE set in the environment, every allocation made while on prints its call stack.
void TraceAllocations(bool on);
}
