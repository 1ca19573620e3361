#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/RandomStream.h"

namespace rv {
namespace {

std::vector<uint32_t> Draws(uint32_t seed, int count) {
    Random::InitState(seed);
    std::vector<uint32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(Random::NextBits());
    return out;
}

TEST(Random, ASeedGivesTheSameSequence) {
    EXPECT_EQ(Draws(7, 32), Draws(7, 32));
    EXPECT_NE(Draws(7, 32), Draws(8, 32));
}

TEST(Random, IntegerRangesExcludeTheUpperEnd) {
    struct Case {
        int min, max;
    };
    for (const Case c : {Case{0, 3}, Case{-2, 2}, Case{10, 11}}) {
        SCOPED_TRACE(c.min);
        Random::InitState(1);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(c.min, c.max));
        EXPECT_EQ(*seen.begin(), c.min);
        EXPECT_EQ(*seen.rbegin(), c.max - 1);
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min);
    }
}

TEST(Random, FloatRangesStayWithinBothEnds) {
    Random::InitState(3);
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::Range(-3.7f, 0.2f);
        ASSERT_GE(v, -3.7f);
        ASSERT_LE(v, 0.2f);
    }
}

TEST(Random, FloatRangesReachBothEnds) {
    // Seeds found by searching, whose first draw is the top and the bottom of the 2^24 + 1
    // steps of Value(); the range is one where min + (max - min) rounds past max.
    constexpr uint32_t kSeedDrawingTheTop = 4510158, kSeedDrawingTheBottom = 7310476;
    struct Case {
        uint32_t seed;
        float value, inRange;
    };
    for (const Case c : {Case{kSeedDrawingTheTop, 1, 0.2f}, Case{kSeedDrawingTheBottom, 0, -3.7f}}) {
        SCOPED_TRACE(c.seed);
        Random::InitState(c.seed);
        EXPECT_EQ(Random::Value(), c.value);
        Random::InitState(c.seed);
        EXPECT_EQ(Random::Range(-3.7f, 0.2f), c.inRange);
    }
}

TEST(Random, IsOneStreamAndAStreamOfItsOwnLeavesItAlone) {
    Random::InitState(42);
    RandomStream own(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(own.Range(-5.0f, 5.0f), Random::Range(-5.0f, 5.0f)) << i;
    const float next = RandomStream(own).Value();  // what Random draws next, from a copy
    for (int i = 0; i < 100; ++i) own.NextBits();
    EXPECT_EQ(Random::Value(), next) << "drawing from another stream does not move the game's";
}

// The numbers of one seed, pinned: they are what every build (g++ and clang, glibc and musl,
// native and WebAssembly) must draw, since scenery and traces are made from them. Worked out
// apart from this code, from xoshiro128** seeded by SplitMix64 and the distributions' formulas.
TEST(Random, ASeedDrawsThesePinnedNumbersOnEveryBuild) {
    RandomStream stream(2024);
    EXPECT_EQ(stream.NextBits(), 556154494u);
    EXPECT_EQ(stream.Range(0, 1000), 983);
    EXPECT_EQ(stream.Range(3.0f, 7.5f), 7.0019707679748535f);
    EXPECT_EQ(stream.Value(), 0.07501095533370972f);
}

}  // namespace
}  // namespace rv
