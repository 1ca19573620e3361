#pragma once
#include <cstddef>

#include "engine/BlockPool.h"

namespace rv {

// A standard allocator over the block pool, for the small pieces the runtime makes and unmakes
// while a level is played (the lifetime tokens that references share), so that they come from
// memory an earlier one gave back instead of from the heap.
template <class T>
struct BlockPoolAllocator {
    using value_type = T;

    BlockPoolAllocator() = default;
    template <class U>
    BlockPoolAllocator(const BlockPoolAllocator<U>&) {}  // NOLINT: rebinding converts implicitly

    T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) { BlockPool::Release(block, n * sizeof(T)); }

    template <class U>
    bool operator==(const BlockPoolAllocator<U>&) const {
        return true;
    }
};

}  // namespace rv
