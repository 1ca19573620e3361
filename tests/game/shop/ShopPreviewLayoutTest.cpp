// The shop's preview train, turning on its table, stands in the clear band between the shop's
// header and its controls (the "Complete level N" banner of a locked train), on every screen
// shape from a small phone to a tall one and in a landscape window.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/MeshRenderer.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/UiRect.h"
#include "tests/game/scenes/ShippedGameScene.h"

namespace rv {
namespace {

constexpr const char* kLockedTrain = "trainItem5";  // a level item for level 9, locked at level 1

// Screen rows, in pixels from the top.
struct Rows {
    float top = std::numeric_limits<float>::max(), bottom = std::numeric_limits<float>::lowest();
    void Add(float y) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
};

class ShopPreviewLayout : public ::testing::TestWithParam<glm::vec2> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(test::LoadShippedGameScene(rt));
        rt.GetUi().SetScreenSize(GetParam());
        Frames(2);
        ASSERT_TRUE(rt.GetUi().TapButtonByName("OpenTrainShop"));
        Frames(3);
        ASSERT_TRUE(rt.GetUi().TapButtonByName(std::string("ClickShopItem:") + kLockedTrain));
        Frames(3);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(1.0 / 60);
    }
    SceneObject* ShownPreview() const {
        SceneObject* pack = rt.FindObject("TrainShopTrainsPack");
        if (!pack) return nullptr;
        for (SceneObject* preview : pack->Children())
            if (preview->ActiveInHierarchy()) return preview;
        return nullptr;
    }
    float ScreenRowOf(const glm::vec3& world) const {
        const Camera* camera = Camera::Main();
        const glm::vec2 screen = GetParam();
        const glm::vec4 clip =
            camera->ProjectionMatrix(screen.x / screen.y) * camera->ViewMatrix() * glm::vec4(world, 1);
        return (1 - clip.y / clip.w) * 0.5f * screen.y;
    }
    // Every row the locomotive and its wagon cover in a whole turn of the table.
    Rows TrainRows(SceneObject& preview) const {
        std::vector<MeshRenderer*> parts;
        for (const char* name : {"Locomotive", "Wagon"})
            if (SceneObject* vehicle = preview.FindChild(name)) vehicle->GetComponentsInChildren(parts, true);
        // Each part's box in its own space: its corners reach at least as far as the part.
        std::vector<std::pair<const MeshRenderer*, std::vector<glm::vec3>>> corners;
        for (const MeshRenderer* part : parts) {
            if (!part->mesh || !part->visible || part->mesh->VertexCount() == 0) continue;
            glm::vec3 low = part->mesh->Positions()[0], high = low;
            for (const glm::vec3& p : part->mesh->Positions()) {
                low = glm::min(low, p);
                high = glm::max(high, p);
            }
            std::vector<glm::vec3> box;
            for (int i = 0; i < 8; ++i)
                box.push_back({i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z});
            corners.emplace_back(part, box);
        }
        Rows rows;
        for (int degrees = 0; degrees < 360; degrees += 10) {
            preview.GetTransform().SetLocalRotation(EulerToQuat({0, float(degrees), 0}));
            for (const auto& [part, box] : corners)
                for (const glm::vec3& corner : box)
                    rows.Add(ScreenRowOf(part->Object().GetTransform().TransformPoint(corner)));
        }
        return rows;
    }
    Rows WidgetRows(const std::string& path) {
        const SceneObject* widget = rt.FindObject("TrainGUI")->FindChild(path);
        const UiRect::Resolved r = widget->GetComponent<UiRect>()->Resolve();
        Rows rows;
        rows.Add(rt.GetUi().CanvasToScreen(r.min).y);
        rows.Add(rt.GetUi().CanvasToScreen(r.min + r.size).y);
        return rows;
    }

    Runtime rt;
};

TEST_P(ShopPreviewLayout, TheTurningTrainStandsBetweenTheHeaderAndTheBanner) {
    SceneObject* preview = ShownPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->Name(), kLockedTrain);
    ASSERT_TRUE(rt.FindObject("TrainGUI")->FindChild("FreeTrainMessage")->ActiveInHierarchy())
        << "a locked train shows its banner";
    const Rows header = WidgetRows("Header"), banner = WidgetRows("FreeTrainMessage");
    // Every train of the shop stands on the same spot when it is the one looked at.
    for (SceneObject* each : preview->Parent()->Children()) {
        const Rows train = TrainRows(*each);
        const std::string rows =
            each->Name() + " covers rows " + std::to_string(train.top) + " to " + std::to_string(train.bottom);
        EXPECT_GT(train.top, header.bottom) << "the train reaches under the header; " << rows;
        EXPECT_LT(train.bottom, banner.top) << "the train reaches under the banner; " << rows;
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, ShopPreviewLayout,
                         ::testing::Values(glm::vec2(540, 960), glm::vec2(720, 1280), glm::vec2(1080, 1920),
                                           glm::vec2(1080, 2400), glm::vec2(1280, 720)),
                         [](const auto& info) {
                             return std::to_string(int(info.param.x)) + "x" + std::to_string(int(info.param.y));
                         });

}  // namespace
}  // namespace rv
