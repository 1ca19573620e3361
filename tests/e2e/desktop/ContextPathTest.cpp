// The two ways the desktop makes its GL context on X11, GLX and EGL, under Xvfb with Mesa's
// software renderer: each draws the same game, the benchmark says which one it took, and the
// game falls back to EGL on a display without GLX.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/e2e/desktop/DesktopRun.h"

namespace rv::e2e {
namespace {

using Content = DesktopRun::Content;

// The train setting off, through one way of making the context (the game's own choice when
// none is given), benchmarked so that the run prints the way it took.
DesktopRun MidRunThrough(const std::string& context, const std::string& shot) {
    std::vector<std::string> args = {"--benchmark", "121",   "--tap",        "1:StartButtonClick",
                                     "--hold",      "2-120", "--screenshot", DesktopRun::ShotFile(shot).string(),
                                     "--at",        "120"};
    if (!context.empty()) args.insert(args.end(), {"--context", context});
    return DesktopRun::Start(args, Content::Shipped);
}

TEST(DesktopContext, TakesGlxWhereTheDisplayHasItAndDrawsWhatEglDrawsPixelForPixel) {
    const DesktopRun glx = MidRunThrough("", "through-glx"), egl = MidRunThrough("egl", "through-egl");
    ASSERT_EQ(glx.process.exitCode, 0) << glx.process.standardError;
    ASSERT_EQ(egl.process.exitCode, 0) << egl.process.standardError;
    EXPECT_NE(glx.standardOutput.find("presented through GLX"), std::string::npos) << glx.standardOutput;
    EXPECT_NE(egl.standardOutput.find("presented through EGL"), std::string::npos) << egl.standardOutput;
    // The benchmark times both parts of its frames, up to the swap and the swap, and neither
    // part's median is longer than the frames' own 95th percentile.
    double frame = 0, slow = 0, beforeSwap = 0, swap = 0;
    const size_t summary = glx.standardOutput.find("frame time median");
    const size_t parts = glx.standardOutput.find("up to the swap median");
    ASSERT_NE(parts, std::string::npos) << glx.standardOutput;
    ASSERT_EQ(std::sscanf(glx.standardOutput.c_str() + summary, "frame time median %lf ms, 95th percentile %lf", &frame,
                          &slow),
              2);
    ASSERT_EQ(std::sscanf(glx.standardOutput.c_str() + parts,
                          "up to the swap median %lf ms (the game and its draw calls), the swap median %lf",
                          &beforeSwap, &swap),
              2)
        << glx.standardOutput;
    EXPECT_GT(beforeSwap, 0);
    EXPECT_GT(swap, 0);
    EXPECT_LE(beforeSwap, slow);
    EXPECT_LE(swap, slow);
    const Picture a = DesktopRun::Shot("through-glx"), b = DesktopRun::Shot("through-egl");
    ASSERT_FALSE(a.Empty());
    ASSERT_FALSE(b.Empty());
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    EXPECT_GT(a.BrightnessSpread(), 20.0) << "a picture of the game is far from one flat colour";
    EXPECT_EQ(Picture::ShareDiffering(a, b, {0, 0}, {a.Width(), a.Height()}, 0), 0.0);
}

// Run by its own test entry, under an X server started without its GLX extension.
TEST(DesktopWithoutGlx, FallsBackToEglAndSaysWhyWhenGlxIsAskedFor) {
    const DesktopRun fallback = MidRunThrough("", "without-glx");
    ASSERT_EQ(fallback.process.exitCode, 0) << fallback.process.standardError;
    EXPECT_NE(fallback.standardOutput.find("presented through EGL"), std::string::npos) << fallback.standardOutput;
    EXPECT_FALSE(DesktopRun::Shot("without-glx").Empty());

    const DesktopRun glx = DesktopRun::Start({"--frames", "1", "--context", "glx"}, Content::Shipped);
    EXPECT_EQ(glx.process.exitCode, 1);
    EXPECT_NE(glx.process.standardError.find("cannot open an OpenGL ES 3.0 window (GLX:"), std::string::npos)
        << glx.process.standardError;
}

}  // namespace
}  // namespace rv::e2e
