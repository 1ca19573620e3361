#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Time.h"
#include "tests/game/screens/ScreenRig.h"
#include "tests/platform/TraceCapture.h"

namespace rv {
namespace {

using test::kFrame;

// The offer as the level flow opens it after a crash: game time stopped, panel shown, countdown
// started through Instance.
TEST(OneLastChanceGUI, ARunOutCountdownTicksNineTimesThenEndsOnTheGameOverScreen) {
    Runtime rt;
    test::ScreenRig rig(rt);
    rt.Step(kFrame);
    test::TraceCapture trace;
    Time::SetTimeScale(0);
    GUIManager::Instance->ShowOneLastChanceGUIGUI();
    OneLastChanceGUI::Instance->StartOneLastChanceGUI();
    EXPECT_EQ(rig.offer->timerText->text, "8");
    EXPECT_EQ(rig.offer->timerProgress->fillAmount, 1.0f);

    auto tickCount = [&] {
        const auto sounds = trace.Of("sound");
        return size_t(std::count_if(sounds.begin(), sounds.end(), [](const auto& e) { return e["op"] == "PlayCountDown"; }));
    };
    const double begin = rt.Time().unscaledTime;
    std::vector<double> ticks(tickCount(), 0.0);
    bool gameOverShown = false;
    while (rt.Time().unscaledTime - begin < 8.5 && !gameOverShown) {
        rt.Step(kFrame);
        while (ticks.size() < tickCount()) ticks.push_back(rt.Time().unscaledTime - begin);
        gameOverShown = GUIManager::Instance->gameOverGUI->Object().ActiveSelf();
    }
    ASSERT_EQ(ticks.size(), 9u);
    for (size_t second = 0; second < ticks.size(); ++second) EXPECT_NEAR(ticks[second], double(second), kFrame * 1.5);
    ASSERT_TRUE(gameOverShown);
    EXPECT_EQ(rig.offer->timerText->text, "0");
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "the refusal resumed the game";
    EXPECT_FALSE(rig.offer->GetComponent<Canvas>()->drawLayerEnabled) << "out of sight at once";
    EXPECT_TRUE(rig.offer->Object().ActiveSelf());

    test::StepSeconds(rt, 0.35);
    EXPECT_FALSE(rig.offer->Object().ActiveSelf()) << "closed 0.3 s of game time later";
    for (const auto& event : trace.Of("sound")) EXPECT_NE(event["op"], "PlayGameOverMenu") << "a timeout is silent";
}

}  // namespace
}  // namespace rv
