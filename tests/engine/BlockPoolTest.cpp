/*
 * Checks that BlockPool hands released memory out again by size step and that scene objects and
 * components draw on it. The pool is static and outlives each test, so the tests compare
 * FreeBlocks before and after instead of expecting fixed totals. Blocks are released with a size
 * of the same step as the request.
 */
#include "engine/BlockPool.h"

#include <cstring>

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "tests/support/StepFrames.h"

namespace rv {
namespace {

TEST(BlockPool, AReleasedBlockServesTheNextRequestOfItsSizeStepOnly) {
    void* first = BlockPool::Allocate(40);
    std::memset(first, 0xab, 40);  // the whole request is usable
    BlockPool::Release(first, 40);
    EXPECT_EQ(BlockPool::Allocate(33), first) << "33 and 40 bytes share the 48-byte step";
    void* other = BlockPool::Allocate(40);
    EXPECT_NE(other, first) << "a block in use is never handed out twice";
    BlockPool::Release(other, 40);
    // The block was last handed out for 33 bytes, so it goes back with that size.
    BlockPool::Release(first, 33);

    void* larger = BlockPool::Allocate(72);
    EXPECT_NE(larger, first) << "another size step takes its own blocks";
    EXPECT_NE(larger, other);
    BlockPool::Release(larger, 72);
}

TEST(BlockPool, RequestsBeyondTheLargestStepGoToTheHeap) {
    const size_t freeBefore = BlockPool::FreeBlocks();
    void* big = BlockPool::Allocate(BlockPool::kLargestPooled + 1);
    BlockPool::Release(big, BlockPool::kLargestPooled + 1);
    EXPECT_EQ(BlockPool::FreeBlocks(), freeBefore);
}

// Stocked blocks serve the requests of every size step up to the largest; stocking again when
// the lists are full adds nothing.
TEST(BlockPool, KeepReadyStocksEverySizeStepWithBlocksThatServeItsRequests) {
    constexpr size_t kReady = 3;
    BlockPool::KeepReady(kReady);
    const size_t stocked = BlockPool::FreeBlocks();
    BlockPool::KeepReady(kReady);
    EXPECT_EQ(BlockPool::FreeBlocks(), stocked) << "full lists are left as they are";
    for (size_t bytes : {size_t(1), size_t(16), size_t(17), size_t(144), BlockPool::kLargestPooled}) {
        void* taken[kReady];
        for (void*& block : taken) {
            block = BlockPool::Allocate(bytes);
            std::memset(block, 0xcd, bytes);  // a stocked block holds the whole request
        }
        // All three blocks of a step are held at once before this count, and they go back before
        // the next size, so each size starts from the full stock.
        EXPECT_EQ(BlockPool::FreeBlocks(), stocked - kReady) << bytes << " bytes come from the stock";
        for (void* block : taken) BlockPool::Release(block, bytes);
    }
}

// The default of 7 shows that a component in reused memory is constructed afresh.
struct Marker : Component {
    int value = 7;
};

// A scene torn down leaves its objects' and components' memory to the next one.
TEST(BlockPool, ObjectsAndComponentsOfANewSceneReuseWhatTheLastOneFreed) {
    Runtime rt;
    SceneObject* root = SceneObject::Create("root");
    for (int i = 0; i < 50; ++i) SceneObject::Create("part", root)->AddComponent<Marker>();
    rt.Step(test::kFrame);
    rt.Destroy(root);
    // Destroy needs this step to take effect; only then are the blocks back and worth counting.
    rt.Step(test::kFrame);
    const size_t freed = BlockPool::FreeBlocks();
    ASSERT_GE(freed, 101u) << "51 objects and 50 components went back to the pool";
    SceneObject* again = SceneObject::Create("root");
    for (int i = 0; i < 50; ++i) EXPECT_EQ(SceneObject::Create("part", again)->AddComponent<Marker>()->value, 7);
    // One root, 50 parts and 50 markers make 101 blocks, which must all come out of the free
    // lists.
    EXPECT_LE(BlockPool::FreeBlocks(), freed - 101);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(BlockPoolDeathTest, TouchingAReleasedBlockIsCaught) {
    // The threadsafe style runs the dying statement in a freshly started process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            auto* block = static_cast<int*>(BlockPool::Allocate(sizeof(int) * 4));
            BlockPool::Release(block, sizeof(int) * 4);
            block[2] = 1;
        },
        "use-after-poison");
}
#endif

}  // namespace
}  // namespace rv
