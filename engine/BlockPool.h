#pragma once
#include <array>
#include <cstddef>
#include <vector>

namespace rv {

// Memory for scene objects and components, kept for reuse. Loading a level makes and unmakes
// several thousand of them, a few sizes over and over, so a freed block waits on the free list of
// its size for the next object of that size instead of going back to the heap. Blocks come in
// steps of 16 bytes, aligned as the heap aligns them; larger requests go to the heap directly.
// A block on a free list is poisoned for AddressSanitizer, so using an object after it is gone is
// still caught.
class BlockPool {
public:
    static constexpr size_t kStep = 16;
    static constexpr size_t kLargestPooled = 1024;

    static void* Allocate(size_t bytes);
    static void Release(void* block, size_t bytes);

    // Tops the free list of every size up to `blocks` blocks, so that what play makes for the
    // first time in a process (a label, a sound's copy) finds its memory ready: called as a level
    // loads, when allocating is fine.
    static void KeepReady(size_t blocks);

    // Blocks waiting for reuse, over every size.
    static size_t FreeBlocks();

private:
    static constexpr size_t kClasses = kLargestPooled / kStep;
    static size_t ClassOf(size_t bytes) { return (bytes + kStep - 1) / kStep - 1; }
    // Kept apart from the blocks, which stay poisoned whole, and where the leak checker sees them.
    using FreeLists = std::array<std::vector<void*>, kClasses>;
    static FreeLists& Free();
};

}  // namespace rv
