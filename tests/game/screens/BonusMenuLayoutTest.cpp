// On a bonus level the main menu stands over the HUD with its "BONUS LEVEL" badge: every text
// and panel of the two stays clear of the others and readable, on every screen shape from a
// small phone to a tall one and in a landscape window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/UiRect.h"
#include "tests/game/scenes/ShippedGameScene.h"

namespace rv {
namespace {

constexpr int kBonusLevel = 5;             // level05.json is a bonus level
constexpr float kSmallestTextPixels = 16;  // below this a label is hard to read on a phone

struct Box {
    glm::vec2 min, max;  // screen pixels, from the top-left
    bool Overlaps(const Box& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

class BonusMenuLayout : public ::testing::TestWithParam<glm::vec2> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(test::LoadShippedGameScene(rt, kBonusLevel));
        rt.GetUi().SetScreenSize(GetParam());
        for (int i = 0; i < 6; ++i) rt.Step(1.0 / 60);
    }
    SceneObject& Widget(const std::string& screen, const std::string& name) {
        SceneObject* panel = rt.FindObject(screen);
        SceneObject* widget = panel ? panel->FindChild(name) : nullptr;
        if (!widget) ADD_FAILURE() << screen << "/" << name << " is missing";
        return widget ? *widget : *panel;
    }
    Box OnScreen(const SceneObject& widget) {
        const UiRect::Resolved r = widget.GetComponent<UiRect>()->Resolve();
        const glm::vec2 a = rt.GetUi().CanvasToScreen(r.min), b = rt.GetUi().CanvasToScreen(r.min + r.size);
        return {glm::min(a, b), glm::max(a, b)};
    }

    Runtime rt;
};

TEST_P(BonusMenuLayout, TheTitleAndTheHudStandClearOfEachOther) {
    SceneObject& badge = Widget("InGameGUI", "BonusLevel");
    ASSERT_TRUE(badge.ActiveInHierarchy()) << "level " << kBonusLevel << " shows the badge";
    SceneObject& title = Widget("MainMenuGUI", "Title");
    ASSERT_TRUE(title.ActiveInHierarchy());
    const std::vector<const char*> hud = {"LevelText", "LevelBar", "Destination", "BonusLevel", "Ticket"};
    for (const char* name : hud) {
        SceneObject& widget = Widget("InGameGUI", name);
        EXPECT_FALSE(OnScreen(title).Overlaps(OnScreen(widget))) << "the title covers " << name;
    }
    const float scale = rt.GetUi().CanvasScale();
    for (SceneObject* label : {&title, badge.FindChild("Label")}) {
        ASSERT_NE(label, nullptr);
        EXPECT_GE(label->GetComponent<Text>()->fontSize * scale, kSmallestTextPixels) << label->Name();
        const Box box = OnScreen(*label);
        EXPECT_GE(box.min.x, 0) << label->Name() << " runs off the screen";
        EXPECT_GE(box.min.y, 0) << label->Name() << " runs off the screen";
        EXPECT_LE(box.max.x, GetParam().x) << label->Name() << " runs off the screen";
        EXPECT_LE(box.max.y, GetParam().y) << label->Name() << " runs off the screen";
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, BonusMenuLayout,
                         ::testing::Values(glm::vec2(540, 960), glm::vec2(720, 1280), glm::vec2(1080, 1920),
                                           glm::vec2(1080, 2340), glm::vec2(1080, 2400), glm::vec2(1280, 720),
                                           glm::vec2(1920, 1080)),
                         [](const auto& info) {
                             return std::to_string(int(info.param.x)) + "x" + std::to_string(int(info.param.y));
                         });

}  // namespace
}  // namespace rv
