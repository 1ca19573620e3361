/*
 * Checks which renderer names make a drawing pass hand off part-way, and after which meshes it
 * does so. One test goes from a renderer's name to its number of points; the other probes each
 * position of a pass and compares the positions that answer yes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/render/DrawingHandOff.h"

namespace rv {
namespace {

// The meshes after which a pass of `count` meshes hands off.
std::vector<size_t> HandOffsOf(const DrawingHandOff& handOff, size_t count) {
    std::vector<size_t> after;
    // Both ends are asked about too, so a hand-off before the first mesh or after the last would
    // show up in the list.
    for (size_t drawn = 0; drawn <= count; ++drawn)
        if (handOff.After(drawn, count)) after.push_back(drawn);
    return after;
}

TEST(DrawingHandOff, OnlyMesasSoftwareRendererHandsOff) {
    struct Case {
        const char* renderer;
        unsigned points;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 1},
        {"llvmpipe (LLVM 12.0.0, 128 bits)", 1},
        {"softpipe", 0},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 0},
        {"ANGLE (NVIDIA, NVIDIA GeForce RTX 3060 Direct3D11 vs_5_0 ps_5_0, D3D11)", 0},
        {"WebKit WebGL", 0},
        {"an unnamed renderer", 0},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(DrawingHandOff::ForRenderer(c.renderer).Points(), c.points) << c.renderer;
}

TEST(DrawingHandOff, PointsSplitThePassIntoEqualPartsInsideIt) {
    const DrawingHandOff thirds(2);
    // Two points make three parts, rounded down: 148 / 3 is 49.3 and 296 / 3 is 98.7, giving 49
    // and 98.
    EXPECT_EQ(HandOffsOf(thirds, 148), (std::vector<size_t>{49, 98}));
    EXPECT_EQ(HandOffsOf(thirds, 9), (std::vector<size_t>{3, 6}));
    // Too few meshes for two parts' worth: never before the first or after the last.
    EXPECT_EQ(HandOffsOf(thirds, 2), (std::vector<size_t>{1}));
    EXPECT_TRUE(HandOffsOf(thirds, 1).empty());
    EXPECT_TRUE(HandOffsOf(thirds, 0).empty());

    EXPECT_EQ(HandOffsOf(DrawingHandOff(1), 148), (std::vector<size_t>{74}));
    EXPECT_TRUE(HandOffsOf(DrawingHandOff(), 148).empty());
}

}  // namespace
}  // namespace rv
