// The 2D layer's shapes and fills, drawn for real and read back pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/render/UiBatch.h"
#include "tests/app/render/GlContext.h"

namespace rv {
namespace {

constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr int kSide = 200;

struct UiBatchTest : ::testing::Test {
    // The context comes first so that it is there before the batch and is destroyed after it.
    test::GlContext gl{{kSide, kSide}};
    std::optional<UiBatch> batch;
    glm::mat3 toScreen = UiBatch::WindowSpace(kSide);

    void SetUp() override {
        ASSERT_TRUE(gl.Ready()) << "needs a display with OpenGL ES 3.0: run under xvfb-run";
        // No font texture is given: the tests here check shapes by their pixels, and glyphs only
        // by the number of draws they take.
        batch.emplace(0);
        // A batch is already begun when a test starts, so a test that draws once adds its shapes
        // straight away. One that draws again calls Begin first.
        batch->Begin(glm::vec2(kSide));
    }
    void Draw() {
        gl.Clear();
        batch->Draw();
    }
    // Only red is looked at, so this suits shapes drawn in kRed; a blue one would read as not
    // covered. WindowSpace turns y over against the rows of gl.Pixel: box height y is read at row
    // 200 - y, so the middle of a box from 10 to 90 is found at row 150.
    bool Covered(int x, int y) { return gl.Pixel(x, y).x > 200; }
};

TEST_F(UiBatchTest, RoundedCornersAreCutWhereSquareOnesAreNot) {
    batch->AddShape(toScreen, {{10, 10}, {90, 90}}, UiBatch::Shape::Rounded, 30, kRed);
    batch->AddShape(toScreen, {{110, 10}, {190, 90}}, UiBatch::Shape::Rect, 30, kRed);
    Draw();
    EXPECT_TRUE(Covered(50, 150));
    // The pixel's centre is the box point (12.5, 11.5). The corner's arc has its centre at (40,
    // 40) and a radius of 30, and the point is about 39.6 away, so it is cut off. The square box
    // is given the same 30 and must ignore it.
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
    // The pixel's centre is 46.5 px from the circle's middle on both axes, about 66 px in all,
    // well past the radius of 50.
    EXPECT_FALSE(Covered(103, 3)) << "outside the circle, in its box's corner";
}

TEST_F(UiBatchTest, HorizontalFillKeepsTheLeftPart) {
    batch->AddShape(toScreen, {{0, 0}, {200, 200}}, UiBatch::Shape::Rect, 0, kRed,
                    {FillMethod::Horizontal, 0.25f, true});
    Draw();
    // A quarter of 200 px is 50, so the two points stand 10 px either side of the cut.
    EXPECT_TRUE(Covered(40, 100));
    EXPECT_FALSE(Covered(60, 100));
}

TEST_F(UiBatchTest, RadialFillStartsAtTwelveOClockAndTurnsEitherWay) {
    const struct {
        bool clockwise;
        // These are gl.Pixel positions, while the turn is measured in the box, from its greatest
        // y. A clockwise quarter keeps box x and y from 100 to 200; the middle of that, (150,
        // 150), is read at (150, 50) because y is turned over. Counter-clockwise keeps its mirror
        // image in x.
        glm::ivec2 kept, cut;
    } cases[] = {{true, {150, 50}, {50, 50}}, {false, {50, 50}, {150, 50}}};
    for (const auto& c : cases) {
        // Each direction needs a batch of its own: the first quarter, if it were still there,
        // would cover the point where the second must be cut.
        batch->Begin(glm::vec2(kSide));
        batch->AddShape(toScreen, {{0, 0}, {200, 200}}, UiBatch::Shape::Circle, 0, kRed,
                        {FillMethod::Radial360, 0.25f, c.clockwise});
        Draw();
        EXPECT_TRUE(Covered(c.kept.x, c.kept.y)) << "clockwise " << c.clockwise;
        EXPECT_FALSE(Covered(c.cut.x, c.cut.y)) << "clockwise " << c.clockwise;
        // Row 150 is box height 50, straight across the middle from where the turn starts, so
        // neither direction reaches it with a quarter.
        EXPECT_FALSE(Covered(100, 150)) << "the lower half is past a quarter turn";
    }
}

TEST_F(UiBatchTest, LaterShapesLieOnTopAndSeeThroughOnesBlend) {
    batch->AddShape(toScreen, {{0, 0}, {200, 200}}, UiBatch::Shape::Rect, 0, kRed);
    batch->AddShape(toScreen, {{0, 0}, {100, 200}}, UiBatch::Shape::Rect, 0, {0, 0, 1, 1});
    // Half blue over opaque red leaves half of each: 0.5 * 255 is 127.5, so both channels are
    // expected near 128.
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
    // The columns are the turned x axis, the turned y axis and the move. The square is turned
    // about its own middle first and then moved to (100, 150), which is read at pixel (100, 50).
    const glm::mat3 turned = toScreen * glm::mat3(glm::vec3(std::cos(a), std::sin(a), 0),
                                                  glm::vec3(-std::sin(a), std::cos(a), 0), glm::vec3(100, 150, 1));
    batch->AddShape(turned, {{-30, -30}, {30, 30}}, UiBatch::Shape::Rect, 0, kRed);
    Draw();
    EXPECT_EQ(gl.Pixel(99, 150).x, 255);
    // The edge at 100.75 covers 0.75 of column 100, and 0.75 * 255 is about 191. Column 99 is full
    // and column 101 empty.
    EXPECT_NEAR(gl.Pixel(100, 150).x, 191, 2) << "three quarters of the pixel is covered";
    EXPECT_EQ(gl.Pixel(101, 150).w, 0);
    EXPECT_TRUE(Covered(100, 50)) << "the turned square's middle";
    // Half the diagonal of a 60 px square is about 42.4, so 38 px from the middle along the axis
    // is still inside.
    EXPECT_TRUE(Covered(100, 50 - 38)) << "its top corner, turned up";
    // This point is about 39.6 px out along the diagonal, where the turned square now ends at 30.
    // Unturned, it would be covered.
    EXPECT_FALSE(Covered(100 - 28, 50 - 28)) << "its box's corner, turned away";
    // Row 40 crosses only the turned square, as the first rect ends at row 100. Each slanted side
    // may leave a single pixel that is neither empty nor full: more would be a blurred edge, none
    // a jagged one.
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
    const auto panelsWithLabels = [&] {
        batch->Begin(glm::vec2(kSide));
        // Each panel is 50 wide at steps of 60, so 10 px stay free between neighbours, and each
        // label lies wholly inside its own panel. No quad touches those of another panel, which is
        // what lets them be regrouped by shader.
        for (float x : {10.0f, 70.0f, 130.0f}) {
            batch->AddShape(toScreen, {{x, 10}, {x + 50, 60}}, UiBatch::Shape::Rounded, 5, kRed);
            label({x + 15, 25});
        }
        Draw();
    };
    panelsWithLabels();
    EXPECT_EQ(batch->DrawCalls(), 3u) << "three panels' flat middles, their rounded bands, then three labels";
    // The panels drawn whole each: the rules below are about order, so each shape is one quad.
    batch->SetShapesWhole(true);
    // The setting outlasts the Begin inside the helper, and holds for the rest of this test.
    panelsWithLabels();
    EXPECT_EQ(batch->DrawCalls(), 2u) << "three panels, then three labels";

    // A blue panel over the middle label, and a label over that: each lies on what came before.
    batch->Begin(glm::vec2(kSide));
    // The panel and the circle share a shader, so they go in one draw though they overlap: quads
    // within a draw keep the order they were added in. The two squares are flat and make the
    // second draw, which has to follow, since the white one lies on the circle.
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
    // Flat and shaped quads alternate, and each lies inside the one before. Joining two of the
    // same shader would carry one across the quad between them, so nothing can be joined.
    batch->AddShape(toScreen, {{0, 0}, {100, 100}}, UiBatch::Shape::Rect, 0, kRed);
    batch->AddShape(toScreen, {{20, 20}, {80, 80}}, UiBatch::Shape::Circle, 0, {0, 0, 1, 1});
    batch->AddShape(toScreen, {{40, 40}, {60, 60}}, UiBatch::Shape::Rect, 0, {1, 1, 1, 1});
    batch->AddShape(toScreen, {{45, 45}, {55, 55}}, UiBatch::Shape::Circle, 0, {0, 1, 0, 1});
    Draw();
    EXPECT_EQ(batch->DrawCalls(), 4u) << "each lies on the one before";
    EXPECT_EQ(gl.Pixel(50, 150), glm::ivec4(0, 255, 0, 255));
    // Box point (42, 42) is inside the white square, which starts at 40, but outside the green
    // circle, which starts at 45.
    EXPECT_EQ(gl.Pixel(42, 158), glm::ivec4(255, 255, 255, 255));
    EXPECT_EQ(gl.Pixel(25, 150), glm::ivec4(0, 0, 255, 255));
    EXPECT_EQ(gl.Pixel(5, 195), glm::ivec4(255, 0, 0, 255));
}

// A large upright shape's middle, which it covers whole, takes the flat shader and the band
// round it the shape's own: over a background and blended, every pixel must come out as when
// the whole shape takes its own shader. Boxes between pixels, corners from none to fully round,
// fills cut anywhere, the window's y flip and a move by part of a pixel.
TEST_F(UiBatchTest, AShapeDrawnInPiecesMatchesItDrawnWholePixelForPixel) {
    // This has no WindowSpace in it, so y is not turned over, and its fractions put the box's
    // edges at other places within their pixels.
    const glm::mat3 movedByPartOfAPixel = glm::mat3(glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0.37f, 0.81f, 1));
    const struct {
        const char* what;
        UiBatch::Box box;
        UiBatch::Shape shape;
        // A radius above half the shorter side gives fully round ends: the bar 40 px high with a
        // radius of 50 is one.
        float radius;
        glm::vec4 colour;
        UiBatch::Fill fill;
        // True takes WindowSpace, false the matrix above.
        bool flipped;
    } cases[] = {
        {"a rounded panel between pixels",
         {{10.3f, 20.7f}, {180.6f, 90.2f}},
         UiBatch::Shape::Rounded,
         12,
         kRed,
         {},
         true},
        {"a bar with round ends, see-through",
         {{20, 100}, {190, 140}},
         UiBatch::Shape::Rounded,
         50,
         {0, 1, 0, 0.6f},
         {},
         true},
        {"a square panel filled part way",
         {{5.5f, 5.5f}, {194.25f, 120}},
         UiBatch::Shape::Rect,
         0,
         {0, 0, 1, 0.8f},
         {FillMethod::Horizontal, 0.37f, true},
         true},
        {"a rounded bar filled most of the way",
         {{30.2f, 60.9f}, {170.4f, 110.1f}},
         UiBatch::Shape::Rounded,
         20,
         {1, 1, 0, 1},
         {FillMethod::Horizontal, 0.8f, true},
         true},
        {"a rounded bar filled a little",
         {{30.2f, 60.9f}, {170.4f, 110.1f}},
         UiBatch::Shape::Rounded,
         20,
         {1, 1, 0, 1},
         {FillMethod::Horizontal, 0.1f, true},
         true},
        {"a thin bar with round ends between pixels, filled part way",
         {{20.4f, 150.6f}, {181.3f, 169.2f}},
         UiBatch::Shape::Rounded,
         50,
         {0.1f, 0.8f, 0.3f, 1},
         {FillMethod::Horizontal, 0.63f, true},
         true},
        {"a tall post with round ends, see-through",
         {{60.7f, 8.2f}, {91.1f, 190.5f}},
         UiBatch::Shape::Rounded,
         50,
         {0.9f, 0.2f, 0.6f, 0.7f},
         {},
         true},
        {"a wide panel with large corners",
         {{8.5f, 30.3f}, {192.2f, 95.8f}},
         UiBatch::Shape::Rounded,
         24,
         {0.3f, 0.3f, 0.3f, 0.9f},
         {},
         true},
        {"a rounded panel with y up",
         {{12.6f, 40.4f}, {150.1f, 160.8f}},
         UiBatch::Shape::Rounded,
         6,
         {0.2f, 0.3f, 0.9f, 0.85f},
         {},
         false},
    };
    const auto draw = [&](const auto& c, bool whole) {
        // Both ways of drawing go through this one batch, so the mode is set on every call and
        // never carried over from the last.
        batch->SetShapesWhole(whole);
        batch->Begin(glm::vec2(kSide));
        // An opaque background lies under every shape, so see-through colours and smoothed edges
        // have something to blend with, and a gap between the pieces would show it.
        batch->AddShape(toScreen, {{0, 0}, {kSide, kSide}}, UiBatch::Shape::Rect, 0, {0.5f, 0.4f, 0.3f, 1});
        batch->AddShape(c.flipped ? toScreen : movedByPartOfAPixel, c.box, c.shape, c.radius, c.colour, c.fill);
        Draw();
        return gl.Pixels();
    };
    for (const auto& c : cases) {
        const std::vector<unsigned char> whole = draw(c, true), pieces = draw(c, false);
        int differing = 0, drawn = 0;
        for (size_t i = 0; i < whole.size(); i += 4) {
            // The four bytes must match exactly. In a see-through shape, a pixel painted by both
            // the middle and the band would be blended twice, and one painted by neither would
            // stay background; either counts here.
            differing += !std::equal(&whole[i], &whole[i] + 4, &pieces[i]);
            drawn += !std::equal(&whole[i], &whole[i] + 4, &whole[0]);  // the bottom-left pixel is background in each
        }
        EXPECT_EQ(differing, 0) << c.what;
        // This keeps two pictures of bare background from passing as equal. Even the bar filled to
        // 0.1 is about 14 px by 49 px, less its cut corners, and clears the limit.
        EXPECT_GT(drawn, 300) << c.what << ": the shape shows";
    }
}

// Only a shape whose middle is worth it is drawn in pieces: there are then two draws, its middle
// flat and its band, where a shape drawn whole takes one.
TEST_F(UiBatchTest, OnlyLargeUprightSolidShapesTakeAFlatMiddle) {
    const float a = glm::radians(10.0f);
    const glm::mat3 turned = toScreen * glm::mat3(glm::vec3(std::cos(a), std::sin(a), 0),
                                                  glm::vec3(-std::sin(a), std::cos(a), 0), glm::vec3(0, 0, 1));
    // The box from 5 to 90 lands on 10 to 180, as large on screen as the panels that are split, so
    // it is the scale and not the size that keeps it whole.
    const glm::mat3 doubled = toScreen * glm::mat3(glm::vec3(2, 0, 0), glm::vec3(0, 2, 0), glm::vec3(0, 0, 1));
    const struct {
        const char* what;
        // This hides the fixture's matrix of the same name: each case brings its own, so turned
        // and scaled shapes can stand beside upright ones.
        glm::mat3 toScreen;
        UiBatch::Box box;
        UiBatch::Shape shape;
        UiBatch::Fill fill;
        size_t draws;
    } cases[] = {
        {"a large rounded panel", toScreen, {{10, 10}, {190, 190}}, UiBatch::Shape::Rounded, {}, 2},
        {"a large bar filled part way",
         toScreen,
         {{10, 10}, {190, 60}},
         UiBatch::Shape::Rect,
         {FillMethod::Horizontal, 0.5f, true},
         2},
        {"a long bar with round ends", toScreen, {{10, 10}, {190, 34}}, UiBatch::Shape::Rounded, {}, 2},
        {"a tall post with round ends", toScreen, {{10, 10}, {34, 190}}, UiBatch::Shape::Rounded, {}, 2},
        {"a bar with round ends too thin for a middle",
         toScreen,
         {{10, 10}, {190, 20}},
         UiBatch::Shape::Rounded,
         {},
         1},
        {"a small button", toScreen, {{10, 10}, {40, 40}}, UiBatch::Shape::Rounded, {}, 1},
        {"a bar filled too little for a middle",
         toScreen,
         {{10, 10}, {190, 60}},
         UiBatch::Shape::Rounded,
         {FillMethod::Horizontal, 0.1f, true},
         1},
        {"a turned panel", turned, {{30, 30}, {150, 150}}, UiBatch::Shape::Rounded, {}, 1},
        {"a scaled panel", doubled, {{5, 5}, {90, 90}}, UiBatch::Shape::Rounded, {}, 1},
        {"a circle", toScreen, {{10, 10}, {190, 190}}, UiBatch::Shape::Circle, {}, 1},
        {"a ring", toScreen, {{10, 10}, {190, 190}}, UiBatch::Shape::Ring, {}, 1},
        {"a panel cut by a turn",
         toScreen,
         {{10, 10}, {190, 190}},
         UiBatch::Shape::Rounded,
         {FillMethod::Radial360, 0.6f, true},
         1},
    };
    for (const auto& c : cases) {
        batch->Begin(glm::vec2(kSide));
        // The radius is 12 in every case. That is exactly half of the 24 px bar and post, which
        // gives them round ends and still leaves a middle, and more than half of the 10 px bar,
        // which is left without one.
        batch->AddShape(c.toScreen, c.box, c.shape, 12, kRed, c.fill);
        Draw();
        EXPECT_EQ(batch->DrawCalls(), c.draws) << c.what;
    }
}

// The window's size reaches every shader again when it changes between frames.
TEST_F(UiBatchTest, AShapeFollowsTheWindowsSizeWhenItChanges) {
    // The GL target stays 200 px wide; only the size told to the batch changes. The shape fills
    // the left half of either window, so its edge must fall at column 100 both times. Were the
    // first size kept, the second box, 50 wide, would end at column 50 and column 90 would be
    // bare.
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
