#pragma once
// Counts the heap allocations made while counting is on; a steady frame must make none.
// Include it in exactly one source file of a benchmark: it replaces the global operator new.
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<bool> countingAllocations{false};
inline std::atomic<long> allocations{0};

// Counts the allocations of what runs in `body`.
template <typename Body>
long CountAllocations(Body&& body) {
    allocations = 0;
    countingAllocations = true;
    body();
    countingAllocations = false;
    return allocations.load();
}
}  // namespace bench

// These replace the global pair, so handing malloc's memory to free is the matching call here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    if (bench::countingAllocations.load(std::memory_order_relaxed))
        bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
