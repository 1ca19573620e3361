#include "engine/SequenceFramePool.h"

#include <new>

#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
// Without AddressSanitizer these mark nothing.
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#endif

namespace rv {

namespace {
constexpr std::size_t kGrain = 64;  // frames are sized up to a multiple of this
constexpr std::size_t kLargestPooled = 4096;

// A given-back frame holds the link to the next free frame of its size.
struct FreeFrame {
    FreeFrame* next;
};
thread_local FreeFrame* freeFrames[kLargestPooled / kGrain];

std::size_t SizeClass(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }
std::size_t Rounded(std::size_t size) { return (SizeClass(size) + 1) * kGrain; }
}  // namespace

void* SequenceFramePool::Take(std::size_t size) {
    if (size == 0 || size > kLargestPooled) return ::operator new(size);
    FreeFrame*& head = freeFrames[SizeClass(size)];
    FreeFrame* frame = head;
    if (!frame) return ::operator new(Rounded(size));
    ASAN_UNPOISON_MEMORY_REGION(frame, Rounded(size));
    head = frame->next;
    return frame;
}

void SequenceFramePool::Give(void* frame, std::size_t size) noexcept {
    if (size == 0 || size > kLargestPooled) return ::operator delete(frame);
    FreeFrame*& head = freeFrames[SizeClass(size)];
    auto* freed = static_cast<FreeFrame*>(frame);
    freed->next = head;
    head = freed;
    // A sequence's frame read after its end is still reported, with the link left readable.
    ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(frame) + sizeof(FreeFrame), Rounded(size) - sizeof(FreeFrame));
}

void SequenceFramePool::KeepReady(std::size_t frames) {
    for (std::size_t size = kGrain; size <= kReadySize; size += kGrain)
        for (std::size_t free = FreeFrames(size); free < frames; ++free) Give(::operator new(size), size);
}

std::size_t SequenceFramePool::FreeFrames(std::size_t size) {
    if (size == 0 || size > kLargestPooled) return 0;
    std::size_t count = 0;
    for (const FreeFrame* frame = freeFrames[SizeClass(size)]; frame; frame = frame->next) ++count;
    return count;
}

}  // namespace rv
