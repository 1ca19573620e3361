#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Random.h"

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

}  // namespace
}  // namespace rv
