/*
 * Builds an icon from a hand-made drawing of two shapes and checks that each becomes a child
 * image, in the drawing's order and to its scale.
 */
#include <gtest/gtest.h>

#include "engine/Image.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/UiRect.h"
#include "game/scenes/TrainIconTemplate.h"

namespace rv {
namespace {

TEST(TrainIconTemplate, BuildsOneUntappableImagePerShapeAcrossAFixedWidth) {
    Runtime rt;
    TrainSideView::Drawing drawing;
    drawing.size = {3, 1.5f};
    drawing.shapes = {{{-1, 0}, {1, 1}, false, {1, 0, 0, 1}}, {{1, -0.5f}, {0.5f, 0.5f}, true, {0, 0, 1, 1}}};
    SceneObject* icon = nullptr;
    rt.Build([&] { icon = TrainIconTemplate::Build(drawing); });
    // Width 3 becomes 300, so one drawing unit is 100: height 1.5 gives 150, and the wheel at (1,
    // -0.5) with size 0.5 lands at (100, -50) with size 50.
    EXPECT_EQ(icon->GetComponent<UiRect>()->size, glm::vec2(300, 150));
    ASSERT_EQ(icon->ChildCount(), 2);
    const SceneObject* wheel = icon->GetChild(1);
    EXPECT_EQ(wheel->GetComponent<Image>()->shape, "circle");
    EXPECT_EQ(icon->GetChild(0)->GetComponent<Image>()->shape, "rect");
    EXPECT_EQ(wheel->GetComponent<UiRect>()->position, glm::vec2(100, -50));
    EXPECT_EQ(wheel->GetComponent<UiRect>()->size, glm::vec2(50, 50));
    EXPECT_FALSE(wheel->GetComponent<Image>()->catchesTaps);
}

}  // namespace
}  // namespace rv
