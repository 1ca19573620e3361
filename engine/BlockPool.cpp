/*
 * Recycles memory blocks through one free list per 16-byte size class. Allocate takes the most
 * recently released block or falls back to the heap, and Release puts it back. Release must get
 * the byte count that was allocated, since the block itself carries no record of its class.
 */
#include "engine/BlockPool.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define RV_POISON(block, bytes) ASAN_POISON_MEMORY_REGION(block, bytes)
#define RV_UNPOISON(block, bytes) ASAN_UNPOISON_MEMORY_REGION(block, bytes)
#else
#define RV_POISON(block, bytes) ((void)(block), (void)(bytes))
#define RV_UNPOISON(block, bytes) ((void)(block), (void)(bytes))
#endif

namespace rv {

// Never destroyed: an object may be freed while statics are being torn down at exit.
BlockPool::FreeLists& BlockPool::Free() {
    static FreeLists* lists = new FreeLists;
    return *lists;
}

void* BlockPool::Allocate(size_t bytes) {
    // Zero must be turned away here, because ClassOf(0) would wrap around to a huge index.
    if (bytes == 0 || bytes > kLargestPooled) return ::operator new(bytes);
    const size_t sizeClass = ClassOf(bytes);
    std::vector<void*>& list = Free()[sizeClass];
    // The block is made at the full class size so any later request of the class fits: 40 bytes
    // falls in class 2 and gets 48.
    if (list.empty()) return ::operator new((sizeClass + 1) * kStep);
    void* block = list.back();
    list.pop_back();
    RV_UNPOISON(block, (sizeClass + 1) * kStep);
    return block;
}

void BlockPool::Release(void* block, size_t bytes) {
    if (!block) return;
    if (bytes == 0 || bytes > kLargestPooled) {
        ::operator delete(block);
        return;
    }
    const size_t sizeClass = ClassOf(bytes);
    // Poisons the whole class size, matching what Allocate unpoisons on reuse.
    RV_POISON(block, (sizeClass + 1) * kStep);
    Free()[sizeClass].push_back(block);
}

void BlockPool::KeepReady(size_t blocks) {
    for (size_t sizeClass = 0; sizeClass < kClasses; ++sizeClass) {
        const size_t bytes = (sizeClass + 1) * kStep;
        std::vector<void*>& list = Free()[sizeClass];
        list.reserve(2 * blocks);  // and room for as many given back
        while (list.size() < blocks) Release(::operator new(bytes), bytes);
    }
}

size_t BlockPool::FreeBlocks() {
    size_t count = 0;
    for (const std::vector<void*>& list : Free()) count += list.size();
    return count;
}

}  // namespace rv
