/*
 * Checks how the manager switches the screens: a real change reaches the panel and is reported
 * once, while repeated requests and absent panels are passed over in silence. One parameterized
 * test drives each screen through a table of member pointers. The remaining tests cover a cleared
 * reference, a scene reload and destroyed screens. The manager is reached through its Instance
 * after a first frame has run.
 */
#include <gtest/gtest.h>

#include "tests/game/screens/ScreenRig.h"
#include "tests/support/TraceCapture.h"

namespace rv {
namespace {

using test::kFrame;

// One row per screen: the name its trace events carry, the manager's methods that switch it, and a
// getter for its panel as a plain component.
struct Switch {
    const char* screen;
    void (GUIManager::*show)();
    void (GUIManager::*hide)();  // null: the screen hides itself
    Component* (*panel)(const GUIManager&);
};

// Turns a manager field into a plain function, so that fields referring to different screen types
// fit the one pointer type of Switch::panel. The field is a template argument because a function
// pointer cannot carry captured state.
template <class Screen, auto field>
Component* PanelOf(const GUIManager& gui) {
    return (gui.*field).Get();
}

class ScreenSwitch : public ::testing::TestWithParam<Switch> {};

TEST_P(ScreenSwitch, ShowAndHideChangeThePanelOnceEachAndReportEachChange) {
    const Switch& s = GetParam();
    Runtime rt;
    test::ScreenRig rig(rt);
    rt.Step(kFrame);
    GUIManager& gui = *GUIManager::Instance;
    SceneObject& panel = s.panel(gui)->Object();
    const bool loadedVisible = panel.ActiveSelf();
    // The main menu and the HUD are visible after loading; the other panels start hidden.
    EXPECT_EQ(loadedVisible, s.panel(gui) == rig.menu || s.panel(gui) == rig.hud);

    test::TraceCapture trace;
    auto change = [&](bool visible) {
        auto op = visible ? s.show : s.hide;
        // A screen without a hide method is left as it is, and no event is expected for that step.
        if (!op) return;
        (gui.*op)();
        (gui.*op)();  // asking for the state it has changes nothing
        EXPECT_EQ(panel.ActiveSelf(), visible);
    };
    // Goes to the opposite of the loaded state first, then back, so both steps are real changes
    // whichever way the panel starts.
    change(!loadedVisible);
    change(loadedVisible);

    // Built in the order of the two changes above. Comparing the whole list also catches a second
    // event from a repeated request. FreeTrainGUI loads hidden and has no hide method, so its list
    // holds the show alone.
    std::vector<nlohmann::json> expected;
    for (bool visible : {!loadedVisible, loadedVisible})
        if (visible ? s.show : s.hide) expected.push_back({{"ev", "screen"}, {"name", s.screen}, {"active", visible}});
    EXPECT_EQ(trace.Of("screen"), expected);
}

INSTANTIATE_TEST_SUITE_P(
    GUIManager, ScreenSwitch,
    ::testing::Values(
        Switch{"MainMenuGUI", &GUIManager::ShowMainMenuGUI, &GUIManager::HideMainMenuGUI,
               PanelOf<MainMenuGUI, &GUIManager::mainMenuGUI>},
        Switch{"InGameGUI", &GUIManager::ShowInGameGUI, &GUIManager::HideInGameGUI,
               PanelOf<InGameGUI, &GUIManager::inGameGUI>},
        Switch{"GameOverGUI", &GUIManager::ShowGameOverGUI, &GUIManager::HideGameOverGUI,
               PanelOf<GameOverGUI, &GUIManager::gameOverGUI>},
        Switch{"LevelCompletedGUI", &GUIManager::ShowLevelCompletedGUI, &GUIManager::HideLevelCompletedGUI,
               PanelOf<LevelCompletedGUI, &GUIManager::levelCompletedGUI>},
        Switch{"SettingsGUI", &GUIManager::ShowSettingsGUI, &GUIManager::HideSettingsGUI,
               PanelOf<SettingsGUI, &GUIManager::settingsGUI>},
        Switch{"TrainGUI", &GUIManager::ShowTrainGUI, &GUIManager::HideTrainGUI,
               PanelOf<TrainGUI, &GUIManager::trainGUI>},
        Switch{"NotEnoughCoinsGUI", &GUIManager::ShowNotEnoughCoinsGUI, &GUIManager::HideNotEnoughCoinsGUI,
               PanelOf<NotEnoughCoinsGUI, &GUIManager::notEnoughCoinsGUI>},
        Switch{"OneLastChanceGUI", &GUIManager::ShowOneLastChanceGUIGUI, &GUIManager::HideOneLastChanceGUIGUI,
               PanelOf<OneLastChanceGUI, &GUIManager::oneLastChanceGUI>},
        Switch{"FreeTrainGUI", &GUIManager::ShowFreeTrainGUI, nullptr,
               PanelOf<FreeTrainGUI, &GUIManager::freeTrainGUI>}),
    [](const auto& info) { return std::string(info.param.screen); });

TEST(GUIManager, AMissingPanelIsSkippedAndAReloadBringsBackTheLoadState) {
    Runtime rt;
    test::ScreenRig rig(rt);
    rt.Step(kFrame);
    GUIManager::Instance->trainGUI = nullptr;
    GUIManager::Instance->ShowTrainGUI();
    // These two calls move panels away from their loaded state, which gives the reload something
    // to restore.
    GUIManager::Instance->ShowGameOverGUI();
    GUIManager::Instance->HideMainMenuGUI();

    // Told apart by reference, not by address: the new manager may well stand where the old one stood.
    Ref<GUIManager> before = GUIManager::Instance.Get();
    KestrowGameManager::Instance->Reload();
    rt.Step(kFrame);
    ASSERT_FALSE(before) << "the first scene's manager is gone";
    ASSERT_TRUE(GUIManager::Instance) << "the reloaded scene's manager took over";
    EXPECT_TRUE(rig.menu->Object().ActiveSelf());
    EXPECT_TRUE(rig.hud->Object().ActiveSelf());
    EXPECT_FALSE(GUIManager::Instance->gameOverGUI->Object().ActiveSelf());
}

// The shop's screens are switched through a reference that also keeps them as components; once a
// screen is destroyed that must read as absent, never reach the freed screen.
TEST(GUIManager, ADestroyedShopScreenIsSkipped) {
    Runtime rt;
    test::ScreenRig rig(rt);
    rt.Step(kFrame);
    GUIManager& gui = *GUIManager::Instance;
    // Destroys the screens themselves and leaves the manager's fields alone, unlike the test
    // above: the references must turn empty on their own.
    rt.Destroy(&gui.trainGUI->Object());
    rt.Destroy(&gui.freeTrainGUI->Object());
    rt.Step(kFrame);
    ASSERT_FALSE(gui.trainGUI);
    ASSERT_FALSE(gui.freeTrainGUI);

    test::TraceCapture trace;
    gui.ShowTrainGUI();
    gui.HideTrainGUI();
    gui.ShowFreeTrainGUI();
    // The conversion to a component is checked apart from the truth test, since it too must give
    // null for a destroyed screen.
    EXPECT_EQ(gui.trainGUI.AsComponent(), nullptr);
    EXPECT_EQ(gui.freeTrainGUI.AsComponent(), nullptr);
    EXPECT_TRUE(trace.Of("screen").empty());
}

}  // namespace
}  // namespace rv
