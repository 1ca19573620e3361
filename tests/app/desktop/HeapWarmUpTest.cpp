#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "app/desktop/HeapWarmUp.h"

namespace rv {
namespace {

// The share of the whole pages inside [block, block + bytes) that are in memory (a page that was
// never written is not); below 0 where the kernel does not say.
double ResidentShare(const void* block, std::size_t bytes) {
    const auto pageSize = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (std::uintptr_t(block) + pageSize - 1) / pageSize * pageSize;
    const std::uintptr_t end = (std::uintptr_t(block) + bytes) / pageSize * pageSize;
    std::vector<unsigned char> pages((end - first) / pageSize);
    if (pages.empty() || mincore(reinterpret_cast<void*>(first), end - first, pages.data()) != 0) return -1;
    std::size_t resident = 0;
    for (unsigned char page : pages) resident += page & 1;
    return double(resident) / double(pages.size());
}

// A phone-sized depth buffer, as the driver takes it when the context is made current.
TEST(HeapWarmUp, ADepthBufferTakenAfterItIsInMemoryBeforeItIsWritten) {
    const glm::ivec2 window(1080, 1920);
    const std::size_t depthBuffer = std::size_t(1088) * 1920 * 4;

    void* cold = std::malloc(depthBuffer);
    ASSERT_NE(cold, nullptr);
    const double coldShare = ResidentShare(cold, depthBuffer);
    ASSERT_GE(coldShare, 0.0) << "mincore cannot tell which pages are in memory";
    EXPECT_LT(coldShare, 0.05) << "without the warm-up, a fresh block is not in memory";
    std::free(cold);

    HeapWarmUp warmUp(HeapWarmUp::ForWindow(window));
    warmUp.Wait();
    void* warm = std::malloc(depthBuffer);
    ASSERT_NE(warm, nullptr);
    EXPECT_GT(ResidentShare(warm, depthBuffer), 0.99);
    std::free(warm);
}

}  // namespace
}  // namespace rv
