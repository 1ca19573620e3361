// The 2D layer's shapes and fills, drawn for real and read back pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "app/render/UiBatch.h"
#include "tests/app/render/GlContext.h"

namespace rv {
namespace {

constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr int kSide = 200;

struct UiBatchTest : ::testing::Test {
    test::GlContext gl{{kSide, kSide}};
    std::optional<UiBatch> batch;
    glm::mat3 toScreen = UiBatch::WindowSpace(kSide);

    void SetUp() override {
        ASSERT_TRUE(gl.Ready()) << "needs a display with OpenGL ES 3.0: run under xvfb-run";
        batch.emplace(0);
        batch->Begin(glm::vec2(kSide));
    }
    void Draw() {
        gl.Clear();
        batch->Draw();
    }
    bool Covered(int x, int y) { return gl.Pixel(x, y).x > 200; }
};

TEST_F(UiBatchTest, RoundedCornersAreCutWhereSquareOnesAreNot) {
    batch->AddShape(toScreen, {{10, 10}, {90, 90}}, UiBatch::Shape::Rounded, 30, kRed);
    batch->AddShape(toScreen, {{110, 10}, {190, 90}}, UiBatch::Shape::Rect, 30, kRed);
    Draw();
    EXPECT_TRUE(Covered(50, 150));
    EXPECT_FALSE(Covered(12, 188)) << "the rounded box's corner";
    EXPECT_TRUE(Covered(112, 188)) << "the square box's corner";
}

TEST_F(UiBatchTest, RingsAreHollowAndCirclesAreNot) {
    batch->AddShape(toScreen, {{0, 0}, {100, 100}}, UiBatch::Shape::Ring, 12, kRed);
    batch->AddShape(toScreen, {{100, 100}, {200, 200}}, UiBatch::Shape::Circle, 0, kRed);
    Draw();
    EXPECT_FALSE(Covered(50, 150)) << "the ring's middle";
    EXPECT_TRUE(Covered(5, 150)) << "the ring's band";
    EXPECT_TRUE(Covered(150, 50)) << "the circle's middle";
    EXPECT_FALSE(Covered(103, 3)) << "outside the circle, in its box's corner";
}

TEST_F(UiBatchTest, HorizontalFillKeepsTheLeftPart) {
    batch->AddShape(toScreen, {{0, 0}, {200, 200}}, UiBatch::Shape::Rect, 0, kRed,
                    {FillMethod::Horizontal, 0.25f, true});
    Draw();
    EXPECT_TRUE(Covered(40, 100));
    EXPECT_FALSE(Covered(60, 100));
}

TEST_F(UiBatchTest, RadialFillStartsAtTwelveOClockAndTurnsEitherWay) {
    const struct {
        bool clockwise;
        glm::ivec2 kept, cut;
    } cases[] = {{true, {150, 50}, {50, 50}}, {false, {50, 50}, {150, 50}}};
    for (const auto& c : cases) {
        batch->Begin(glm::vec2(kSide));
        batch->AddShape(toScreen, {{0, 0}, {200, 200}}, UiBatch::Shape::Circle, 0, kRed,
                        {FillMethod::Radial360, 0.25f, c.clockwise});
        Draw();
        EXPECT_TRUE(Covered(c.kept.x, c.kept.y)) << "clockwise " << c.clockwise;
        EXPECT_FALSE(Covered(c.cut.x, c.cut.y)) << "clockwise " << c.clockwise;
        EXPECT_FALSE(Covered(100, 150)) << "the lower half is past a quarter turn";
    }
}

TEST_F(UiBatchTest, LaterShapesLieOnTopAndSeeThroughOnesBlend) {
    batch->AddShape(toScreen, {{0, 0}, {200, 200}}, UiBatch::Shape::Rect, 0, kRed);
    batch->AddShape(toScreen, {{0, 0}, {100, 200}}, UiBatch::Shape::Rect, 0, {0, 0, 1, 1});
    batch->AddShape(toScreen, {{100, 0}, {200, 200}}, UiBatch::Shape::Rect, 0, {0, 0, 1, 0.5f});
    Draw();
    EXPECT_EQ(gl.Pixel(50, 100), glm::ivec4(0, 0, 255, 255));
    const glm::ivec4 blended = gl.Pixel(150, 100);
    EXPECT_NEAR(blended.x, 128, 2);
    EXPECT_NEAR(blended.z, 128, 2);
}

// A plain rect takes the flat path, which must still smooth an edge that falls between pixels
// and follow a rect that is turned, as the shape path does for the other shapes.
TEST_F(UiBatchTest, PlainRectsKeepSmoothEdgesBetweenPixelsAndWhenTurned) {
    batch->AddShape(toScreen, {{0, 0}, {100.75f, 100}}, UiBatch::Shape::Rect, 0, kRed);
    const float a = glm::radians(45.0f);
    const glm::mat3 turned = toScreen * glm::mat3(glm::vec3(std::cos(a), std::sin(a), 0),
                                                  glm::vec3(-std::sin(a), std::cos(a), 0), glm::vec3(100, 150, 1));
    batch->AddShape(turned, {{-30, -30}, {30, 30}}, UiBatch::Shape::Rect, 0, kRed);
    Draw();
    EXPECT_EQ(gl.Pixel(99, 150).x, 255);
    EXPECT_NEAR(gl.Pixel(100, 150).x, 191, 2) << "three quarters of the pixel is covered";
    EXPECT_EQ(gl.Pixel(101, 150).w, 0);
    EXPECT_TRUE(Covered(100, 50)) << "the turned square's middle";
    EXPECT_TRUE(Covered(100, 50 - 38)) << "its top corner, turned up";
    EXPECT_FALSE(Covered(100 - 28, 50 - 28)) << "its box's corner, turned away";
    int partlyCovered = 0;
    for (int x = 0; x < kSide; ++x) {
        const int red = gl.Pixel(x, 40).x;
        partlyCovered += red > 10 && red < 245;
    }
    EXPECT_EQ(partlyCovered, 2) << "one smoothed pixel at each slanted edge";
}

// Panels with a label each, side by side: a shape and a glyph shader, so the quads that share
// no pixel go together in one draw per shader, while a panel laid over a label stays over it.
TEST_F(UiBatchTest, QuadsThatShareNoPixelJoinOneDrawPerShaderAndOverlapsKeepTheirOrder) {
    const UiBatch::GlyphInk ink{0.5f, 0.5f, 0.01f, {0, 1, 0, 1}, {0, 0, 0, 0}};
    const auto label = [&](glm::vec2 at) {
        batch->AddGlyph(toScreen, {{at, at + glm::vec2(20)}, {{0, 0}, {1, 1}}, {}}, ink);
    };
    for (float x : {10.0f, 70.0f, 130.0f}) {
        batch->AddShape(toScreen, {{x, 10}, {x + 50, 60}}, UiBatch::Shape::Rounded, 5, kRed);
        label({x + 15, 25});
    }
    Draw();
    EXPECT_EQ(batch->DrawCalls(), 2u) << "three panels, then three labels";

    // A blue panel over the middle label, and a label over that: each lies on what came before.
    batch->Begin(glm::vec2(kSide));
    batch->AddShape(toScreen, {{0, 100}, {200, 200}}, UiBatch::Shape::Rounded, 5, kRed);
    batch->AddShape(toScreen, {{80, 120}, {120, 160}}, UiBatch::Shape::Circle, 0, {0, 0, 1, 1});
    batch->AddShape(toScreen, {{10, 110}, {30, 130}}, UiBatch::Shape::Rect, 0, {1, 1, 0, 1});
    batch->AddShape(toScreen, {{90, 130}, {110, 150}}, UiBatch::Shape::Rect, 0, {1, 1, 1, 1});
    Draw();
    EXPECT_EQ(batch->DrawCalls(), 2u) << "the yellow square joins the white one: it lies across neither circle";
    EXPECT_EQ(gl.Pixel(100, 60), glm::ivec4(255, 255, 255, 255)) << "the white square over the blue circle";
    EXPECT_EQ(gl.Pixel(85, 60), glm::ivec4(0, 0, 255, 255)) << "the blue circle over the red panel";
    EXPECT_EQ(gl.Pixel(20, 80), glm::ivec4(255, 255, 0, 255)) << "the yellow square over the red panel";

    batch->Begin(glm::vec2(kSide));
    batch->AddShape(toScreen, {{0, 0}, {100, 100}}, UiBatch::Shape::Rect, 0, kRed);
    batch->AddShape(toScreen, {{20, 20}, {80, 80}}, UiBatch::Shape::Circle, 0, {0, 0, 1, 1});
    batch->AddShape(toScreen, {{40, 40}, {60, 60}}, UiBatch::Shape::Rect, 0, {1, 1, 1, 1});
    batch->AddShape(toScreen, {{45, 45}, {55, 55}}, UiBatch::Shape::Circle, 0, {0, 1, 0, 1});
    Draw();
    EXPECT_EQ(batch->DrawCalls(), 4u) << "each lies on the one before";
    EXPECT_EQ(gl.Pixel(50, 150), glm::ivec4(0, 255, 0, 255));
    EXPECT_EQ(gl.Pixel(42, 158), glm::ivec4(255, 255, 255, 255));
    EXPECT_EQ(gl.Pixel(25, 150), glm::ivec4(0, 0, 255, 255));
    EXPECT_EQ(gl.Pixel(5, 195), glm::ivec4(255, 0, 0, 255));
}

// The window's size reaches every shader again when it changes between frames.
TEST_F(UiBatchTest, AShapeFollowsTheWindowsSizeWhenItChanges) {
    for (const int window : {kSide, kSide / 2}) {
        batch->Begin(glm::vec2(float(window)));
        batch->AddShape(UiBatch::WindowSpace(float(window)), {{0, 0}, {window * 0.5f, float(window)}},
                        UiBatch::Shape::Rounded, 2, kRed);
        Draw();
        EXPECT_TRUE(Covered(kSide / 2 - 10, kSide / 2)) << "a window " << window << " wide";
        EXPECT_FALSE(Covered(kSide / 2 + 10, kSide / 2)) << "a window " << window << " wide";
    }
}

}  // namespace
}  // namespace rv
