#pragma once
#include <cstddef>
#include <thread>

#include <glm/vec2.hpp>

namespace rv {

// Fresh memory costs a page fault on its first write, and on a virtual machine that is several
// microseconds a page: the GL driver zeroing a phone-sized depth buffer when the context is made
// current, and its compiler's and first frame's allocations, cost the start more than 20 ms
// that way. While the driver is still loading, this takes a block of the heap on the calling
// thread (so from the heap that thread's later allocations come from), writes every page of it
// on a thread of its own and gives it back, where the allocator keeps it for the driver.
// Inert where the allocator is not glibc's (a sanitizer's, or another C library).
class HeapWarmUp {
public:
    explicit HeapWarmUp(std::size_t bytes);
    ~HeapWarmUp();
    HeapWarmUp(const HeapWarmUp&) = delete;
    HeapWarmUp& operator=(const HeapWarmUp&) = delete;

    // What a window of this size takes from the heap before and in its first frame: its depth
    // buffer, and what the driver took beyond it at 1080 x 1920 (its page faults counted).
    static std::size_t ForWindow(glm::ivec2 size);

    // Until the block is written and given back.
    void Wait();

private:
    std::thread writer_;
};

}  // namespace rv
