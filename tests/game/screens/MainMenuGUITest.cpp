/*
 * Drives the main menu through its button handlers on a ScreenRig and checks which panels show,
 * which trace events were logged and whether a run began. The fixture steps one frame before each
 * test body, so the screens are loaded and stepped once when a handler is called. The crown and
 * train markers have their own parameterized suite, because the saved coins must be in place
 * before the rig loads the scene.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/screens/ScreenRig.h"
#include "tests/support/TraceCapture.h"

namespace rv {
namespace {

using test::kFrame;

struct MainMenuTest : ::testing::Test {
    Runtime rt;
    // The rig keeps a reference to rt, so rt must stay declared above it.
    test::ScreenRig rig{rt};
    MainMenuTest() { rt.Step(kFrame); }

    bool Visible(Component* screen) const { return screen->Object().ActiveSelf(); }
};

TEST_F(MainMenuTest, PlayDoesNothingWhileTheSettingsAreOpenAndStartsOnceTheyAreClosed) {
    rig.menu->OpenSettings();
    // Tracing starts once the settings are open, so the click of opening them is not counted; the
    // one PlayClick found below comes from CloseSettings.
    test::TraceCapture trace;
    rig.menu->StartButtonClick();
    EXPECT_TRUE(trace.Events().empty()) << "no sound, no screen change, no run";
    EXPECT_EQ(KestrowGameManager::Instance->round, 0);

    GUIManager::Instance->settingsGUI->CloseSettings();
    rig.menu->StartButtonClick();
    EXPECT_FALSE(Visible(rig.menu));
    EXPECT_TRUE(Visible(rig.hud));
    EXPECT_EQ(KestrowGameManager::Instance->round, 1);
    EXPECT_TRUE(LevelGenerator::Instance->isGameOn);
    const auto sounds = trace.Of("sound");
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(), [](const auto& e) { return e["op"] == "PlayClick"; }), 1)
        << "closing the settings clicked; play does not";
}

TEST_F(MainMenuTest, SettingsOpenOverTheMenuWithAClickAndTheirDesignEvent) {
    test::TraceCapture trace;
    rig.menu->OpenSettings();
    EXPECT_TRUE(Visible(GUIManager::Instance->settingsGUI.Get()));
    EXPECT_TRUE(Visible(rig.menu));
    EXPECT_EQ(trace.Of("sound").at(0)["op"], "PlayClick");
    EXPECT_EQ(trace.Of("analytics").at(0),
              (nlohmann::json{{"ev", "analytics"}, {"op", "design"}, {"name", "Settings:Open"}}));
}

TEST_F(MainMenuTest, TheShopHidesTheHudAndTheMenu) {
    rig.menu->OpenTrainShop();
    EXPECT_FALSE(Visible(rig.hud));
    EXPECT_FALSE(Visible(rig.menu));
    EXPECT_TRUE(Visible(GUIManager::Instance->trainGUI.Get()));
}

TEST_F(MainMenuTest, RetryClicksAndLoadsTheSceneAgain) {
    GUIManager::Instance->ShowGameOverGUI();
    test::TraceCapture trace;
    GUIManager::Instance->gameOverGUI->OnRetryButtonClick();
    // Build has run again by the end of this step and has set rig.menu to the new menu, so both
    // screens are looked up afresh below.
    rt.Step(kFrame);
    EXPECT_EQ(trace.Of("sound").at(0)["op"], "PlayClick");
    EXPECT_FALSE(Visible(GUIManager::Instance->gameOverGUI.Get())) << "the scene came back as loaded";
    EXPECT_TRUE(Visible(rig.menu));
}

struct Marker {
    const char* name;
    int coins;
    bool rich;
};

class MenuMarker : public ::testing::TestWithParam<Marker> {};

TEST_P(MenuMarker, FollowsTheCoinsAtLoad) {
    Runtime rt;
    rt.Prefs().SetInt(StorageManager::kCoinsKey, GetParam().coins);
    test::ScreenRig rig(rt);
    rt.Step(kFrame);
    EXPECT_EQ(rig.menu->crown->ActiveSelf(), GetParam().rich);
    EXPECT_EQ(rig.menu->TrainCrown->ActiveSelf(), GetParam().rich);
    EXPECT_EQ(rig.menu->Train->ActiveSelf(), !GetParam().rich);

    // Moves the balance across the 1000 mark the other way, from 1000 to 0 or from 999 to 5000,
    // and the markers must not follow.
    StorageManager::Instance->coins(GetParam().rich ? 0 : 5000);
    rt.Step(kFrame);
    EXPECT_EQ(rig.menu->crown->ActiveSelf(), GetParam().rich) << "read once, at load";
}

INSTANTIATE_TEST_SUITE_P(MainMenuGUI, MenuMarker,
                         ::testing::Values(Marker{"thousand", 1000, true}, Marker{"justShort", 999, false},
                                           Marker{"none", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rv
