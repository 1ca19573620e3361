#include "app/desktop/HeapWarmUp.h"

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#define RAILVEX_GLIBC_HEAP 1
#endif

namespace rv {

namespace {
constexpr std::size_t kMegabyte = std::size_t(1) << 20;
// Below this glibc takes an allocation from its heap, not from a mapping of its own that is
// unmapped again when freed; it starts at 128 KB, which would leave a depth buffer out.
constexpr std::size_t kLargestFromHeap = 64 * kMegabyte;
// The heap's free top is handed back to the system only beyond this.
constexpr std::size_t kKeptFreeTop = 2 * kLargestFromHeap;
constexpr std::size_t kDriverBeyondDepthBuffer = 24 * kMegabyte;
// The driver pads its buffers to whole 64-pixel tiles.
constexpr int kTile = 64;
}  // namespace

HeapWarmUp::HeapWarmUp(std::size_t bytes) {
#ifdef RAILVEX_GLIBC_HEAP
    if (bytes == 0 || bytes >= kLargestFromHeap) return;
    mallopt(M_MMAP_THRESHOLD, int(kLargestFromHeap));
    mallopt(M_TRIM_THRESHOLD, int(kKeptFreeTop));
    void* block = std::malloc(bytes);
    if (!block) return;
    // Written a page fault at a time: madvise(MADV_POPULATE_WRITE) is quicker on its own, but it
    // holds the address space's lock throughout, and the driver's loading waits for it.
    writer_ = std::thread([block, bytes] {
        std::memset(block, 0, bytes);
        std::free(block);
    });
#else
    (void)bytes;
#endif
}

HeapWarmUp::~HeapWarmUp() { Wait(); }

void HeapWarmUp::Wait() {
    if (writer_.joinable()) writer_.join();
}

std::size_t HeapWarmUp::ForWindow(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return 0;
    const auto padded = [](int pixels) { return std::size_t((pixels + kTile - 1) / kTile * kTile); };
    return padded(size.x) * padded(size.y) * 4 + kDriverBeyondDepthBuffer;
}

}  // namespace rv
