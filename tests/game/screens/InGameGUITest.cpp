/*
 * Checks the HUD: its progress bar is refreshed by polling on game time, its labels are written
 * once per load, and its bonus badge stays hidden until asked for. The polling is observed from
 * outside, by overwriting the bar's fill before each frame and noting when it is put back. A
 * parameterized test covers the level label and city name for stored levels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/screens/ScreenRig.h"

namespace rv {
namespace {

using test::kFrame;

struct HudTest : ::testing::Test {
    Runtime rt;
    test::ScreenRig rig{rt};

    // Game times, from now, at which the bar was refreshed: the test keeps spoiling the fill,
    // and a poll writes the completion (0, with no locomotive) back.
    std::vector<double> PollTimes(double seconds) {
        std::vector<double> polls;
        const double begin = rt.Time().unscaledTime;
        // Measured in unscaled time, so the loop also ends when the game is paused and game time
        // no longer moves.
        while (rt.Time().unscaledTime - begin < seconds) {
            rig.hud->progressImg->fillAmount = 0.5f;
            rt.Step(kFrame);
            if (rig.hud->progressImg->fillAmount == 0.0f) polls.push_back(rt.Time().time);
        }
        return polls;
    }
};

TEST_F(HudTest, TheBarIsPolledEvery015SecondsOfGameTimeAndStandsStillWhilePaused) {
    rt.Step(kFrame);
    const std::vector<double> polls = PollTimes(1.0);
    ASSERT_GE(polls.size(), 5u);
    for (size_t i = 1; i < polls.size(); ++i) {
        // Polls land on frame boundaries, so a gap may exceed 0.15 s by less than one frame but
        // never fall short of it; 1e-6 absorbs rounding in the summed times.
        EXPECT_GE(polls[i] - polls[i - 1], InGameGUI::kLevelBarPollSeconds - 1e-6);
        EXPECT_LT(polls[i] - polls[i - 1], InGameGUI::kLevelBarPollSeconds + kFrame);
    }
    rt.Time().timeScale = 0;
    EXPECT_TRUE(PollTimes(1.0).empty());
}

TEST_F(HudTest, HidingStopsTheBarAndShowingStartsItAgainWithoutRedoingTheLabels) {
    rt.Step(kFrame);
    GUIManager::Instance->HideInGameGUI();
    // Half full is a value no poll writes here, so finding it unchanged after half a second proves
    // that none ran.
    rig.hud->progressImg->fillAmount = 0.5f;
    test::StepSeconds(rt, 0.5);
    EXPECT_EQ(rig.hud->progressImg->fillAmount, 0.5f);

    // A marker text: if showing the HUD wrote the labels again, it would be replaced by the
    // level's name.
    rig.hud->currentLevelText->text = "kept";
    GUIManager::Instance->ShowInGameGUI();
    // Checked before any frame is stepped, so the refresh must happen inside the show call itself.
    EXPECT_EQ(rig.hud->progressImg->fillAmount, 0.0f) << "the bar's first step runs as it starts";
    rt.Step(kFrame);
    EXPECT_EQ(rig.hud->currentLevelText->text, "kept") << "first-frame work runs once per load";
    EXPECT_GE(PollTimes(0.5).size(), 3u);
}

TEST_F(HudTest, TheBonusBadgeWaitsForABonusLevel) {
    rt.Step(kFrame);
    EXPECT_FALSE(rig.badge->ActiveSelf());
    InGameGUI::Instance->ShowBonusLevelDisplay();
    EXPECT_TRUE(rig.badge->ActiveSelf());
}

struct Labels {
    const char* name;
    bool stored;
    int level;
    const char* label;
    const char* city;
};

class HudLabels : public ::testing::TestWithParam<Labels> {};

TEST_P(HudLabels, NameTheStoredLevelAndItsCity) {
    const Labels& c = GetParam();
    Runtime rt;
    // Stored before the rig is built, so that the level is already there when the first frame
    // fills the labels.
    if (c.stored) rt.Prefs().SetInt(StorageManager::kLevelKey, c.level);
    test::ScreenRig rig(rt);
    rt.Step(kFrame);
    EXPECT_EQ(rig.hud->currentLevelText->text, c.label);
    EXPECT_EQ(rig.hud->destination->text, c.city);
    EXPECT_EQ(rig.hud->progressImg->fillAmount, 0.0f);
}

// Level 21 names the city of level 1 again while its label goes on counting. The first row stores
// nothing, so its level 0 is unused and the HUD falls back to level 1.
INSTANTIATE_TEST_SUITE_P(InGameGUI, HudLabels,
                         ::testing::Values(Labels{"freshInstall", false, 0, "LEVEL 1", "NEWYORK"},
                                           Labels{"seven", true, 7, "LEVEL 7", "MONACO"},
                                           Labels{"twenty", true, 20, "LEVEL 20", "OLYMPIA"},
                                           Labels{"citiesWrap", true, 21, "LEVEL 21", "NEWYORK"},
                                           Labels{"noUpperBound", true, 125, "LEVEL 125", "AUSTIN"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rv
