#pragma once
// Counts heap allocations made by this benchmark binary (operator new is replaced in alloc_counter.cpp).
#include <cstddef>

namespace bench {
size_t AllocationCount();
}
