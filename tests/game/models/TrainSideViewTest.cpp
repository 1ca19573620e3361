/*
 * Checks the flat side drawing of a train by looking for known parts among its shapes. A part is
 * recognised by its colour, roundness, size or place, as the shapes carry no names here.
 * Coordinates are centred on the drawing, with the front towards positive x, and a later shape in
 * the list is drawn over an earlier one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Runtime.h"
#include "game/content/TrainDefinition.h"
#include "game/models/TrainSideView.h"

namespace rv {
namespace {

using Shape = TrainSideView::Shape;

// The test finds the headlamp by this colour alone, so it has to stay within 0.01 per channel of
// the one the model uses.
const glm::vec4 kLamp{1.0f, 0xe2 / 255.0f, 0x7a / 255.0f, 1.0f};

TrainDefinition Steam() {
    TrainDefinition train;
    train.name = "trainItem3";
    train.style = "steam";
    train.bodyColor = {0.1f, 0.4f, 0.8f, 1};
    return train;
}

bool Near(const glm::vec4& a, const glm::vec4& b) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec4(0.01f))); }

TEST(TrainSideView, DrawsTheModelFromTheSideWithItsFrontToTheRight) {
    Runtime rt;
    const TrainSideView::Drawing drawing = TrainSideView::Draw(Steam());
    ASSERT_FALSE(drawing.shapes.empty());
    EXPECT_GT(drawing.size.x, drawing.size.y) << "a locomotive is longer than it is tall";
    EXPECT_NEAR(drawing.size.x, Steam().locomotiveLength, 0.3f);

    const auto lamp = std::find_if(drawing.shapes.begin(), drawing.shapes.end(),
                                   [](const Shape& s) { return Near(s.colour, kLamp); });
    ASSERT_NE(lamp, drawing.shapes.end());
    EXPECT_GT(lamp->centre.x, 0.0f) << "the headlamp is at the front, on the right";
    EXPECT_TRUE(lamp->round);

    const auto boiler = std::find_if(drawing.shapes.begin(), drawing.shapes.end(), [](const Shape& s) {
        // Other parts may share the body colour, so the width limit picks out a long one.
        return Near(s.colour, Steam().bodyColor) && s.size.x > 1.0f;
    });
    ASSERT_NE(boiler, drawing.shapes.end());
    EXPECT_FALSE(boiler->round) << "a cylinder seen from its side is a rectangle";

    const int wheels = int(std::count_if(drawing.shapes.begin(), drawing.shapes.end(), [&](const Shape& s) {
        // The drawing is centred on zero, so the ground line lies at minus half its height. A
        // wheel is a round shape whose lower edge is within 0.01 of that line.
        return s.round && s.centre.y - s.size.y * 0.5f < -drawing.size.y * 0.5f + 0.01f;
    }));
    EXPECT_EQ(wheels, 4) << "four round tyres stand on the ground line";
}

// A streamlined body is a shell with a round nose, and on them stripes, a window band and a
// windscreen, all on the train's middle line: each is drawn over the part it lies on.
TEST(TrainSideView, AStreamlinedTrainsBandsAndWindscreenLieOverItsShellAndNose) {
    Runtime rt;
    TrainDefinition bullet = Steam();
    bullet.style = "bullet";
    const TrainSideView::Drawing drawing = TrainSideView::Draw(bullet);
    const auto inside = [](const Shape& inner, const Shape& outer) {
        // Compares bounding rectangles, and edges that touch still count as inside.
        return glm::all(glm::greaterThanEqual(inner.centre - inner.size * 0.5f, outer.centre - outer.size * 0.5f)) &&
               glm::all(glm::lessThanEqual(inner.centre + inner.size * 0.5f, outer.centre + outer.size * 0.5f));
    };
    // The wheels stand on the ground line, the far ones rightly under the near ones: not the body.
    const auto onGround = [&](const Shape& s) { return s.centre.y - s.size.y * 0.5f < -drawing.size.y * 0.5f + 0.01f; };
    int pairs = 0;
    for (size_t under = 0; under < drawing.shapes.size(); ++under)
        for (size_t over = 0; over < drawing.shapes.size(); ++over) {
            if (over == under || onGround(drawing.shapes[under]) ||
                !inside(drawing.shapes[over], drawing.shapes[under]))
                continue;
            // Two shapes of equal size in the same place lie inside each other, so one of the two
            // orders would fail whichever way they were drawn.
            if (glm::all(glm::equal(drawing.shapes[over].size, drawing.shapes[under].size))) continue;
            ++pairs;
            EXPECT_GT(over, under) << "shape " << over << " lies on shape " << under << " but is drawn under it";
        }
    // Without a minimum the loop would also pass if it had found no overlapping parts at all.
    EXPECT_GE(pairs, 3) << "the windscreen on the nose, the window band and the stripe on the shell";
}

}  // namespace
}  // namespace rv
