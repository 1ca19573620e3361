/*
 * Follows what happens after a crash, frame by frame at 60 frames a second, from the model swap to
 * the screen that ends it. A test sets the locomotive's distance, calls GameOver on the level
 * flow, steps some frames and then looks at objects, the time scale and the trace. The distance
 * and whether a revive was already used decide between two paths: an offer that stops time after
 * 0.4 s, or the game-over screen after one second. Checks come just before and just after each
 * moment, so a shift of a few frames shows up.
 */
#include <string>

#include "engine/Time.h"
#include "game/feedback/SoundManager.h"
#include "game/flow/LevelGenerator.h"
#include "game/flow/TimeManager.h"
#include "game/screens/GUIManager.h"
#include "game/screens/GameOverGUI.h"
#include "game/screens/InGameGUI.h"
#include "game/screens/OneLastChanceGUI.h"
#include "game/train/PathFollower.h"
#include "tests/game/flow/FlowTestSupport.h"

namespace rv {
namespace {

// A running level with its locomotive at a chosen distance, the crash models, the screens the
// crash leads to and the time manager that pauses for the revive offer.
class CrashTimelineTest : public test::FlowTest {
protected:
    CrashTimelineTest() {
        // Set to a number that the analytics test can recognise in the reported events.
        storage->level(12);
        SceneObject::Create("Sound")->AddComponent<SoundManager>();
        SceneObject::Create("Time")->AddComponent<TimeManager>();
        auto* screens = SceneObject::Create("Screens")->AddComponent<GUIManager>();
        screens->inGameGUI = SceneObject::Create("InGame")->AddComponent<InGameGUI>();
        screens->gameOverGUI = Panel<GameOverGUI>("GameOver");
        screens->oneLastChanceGUI = Panel<OneLastChanceGUI>("OneLastChance");

        flow = SceneObject::Create("LevelFlow")->AddComponent<LevelGenerator>();
        SceneObject* engine = SceneObject::Create("Locomotive");
        model = SceneObject::Create("Model", engine);
        flow->engine = engine->AddComponent<PathFollower>();
        for (const char* name : {"CrashModel0", "CrashModel1"}) {
            SceneObject* crash = SceneObject::Create(name);
            crash->SetActive(false);
            flow->engineCrashObj.push_back(crash);
        }
        flow->levelLength = 100;
        Frames(1);
        // Switched on by hand after the first frame, so each test starts from a level that is
        // already under way.
        flow->isGameOn = true;
    }
    template <class T>
    static T* Panel(const std::string& name) {
        SceneObject* panel = SceneObject::Create(name);
        auto* screen = panel->AddComponent<T>();
        // Switched off only after its component is added, so a panel starts hidden and becomes
        // active only when the flow shows it.
        panel->SetActive(false);
        return screen;
    }
    bool Shown(const char* screen) const {
        // Replays the screen events in order and keeps the last state, so a screen that was opened
        // and closed again counts as hidden, as does one with no event.
        bool shown = false;
        for (const nlohmann::json& e : trace.Of("screen"))
            if (e.value("name", "") == screen) shown = e.value("active", false);
        return shown;
    }
    // The latest trace event of an operation (the game manager beside the flow writes others).
    nlohmann::json Last(const std::string& ev, const std::string& op) const {
        // Stays null when no such event was written, so callers check the count first.
        nlohmann::json last;
        for (const nlohmann::json& e : trace.Of(ev))
            if (e.value("op", "") == op) last = e;
        return last;
    }
    void Crash(float distance) {
        // The distance must be in place before GameOver, since it decides whether a revive is
        // offered.
        flow->engine->distanceTravelled = distance;
        flow->GameOver();
    }

    LevelGenerator* flow = nullptr;
    SceneObject* model = nullptr;
};

TEST_F(CrashTimelineTest, TheCrashModelReplacesTheLocomotiveAfterAFewHundredthsOfASecond) {
    Crash(20);
    Frames(2);  // 0.033 s
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_FALSE(flow->engineCrashObj[0]->ActiveSelf());
    Frames(1);  // 0.05 s
    EXPECT_FALSE(model->ActiveSelf());
    EXPECT_TRUE(flow->engineCrashObj[0]->ActiveSelf());
    EXPECT_FALSE(flow->engineCrashObj[1]->ActiveSelf());
}

TEST_F(CrashTimelineTest, ACrashPastTheStartOffersTheReviveAfterFourTenths) {
    Crash(20);
    EXPECT_FALSE(flow->isGameOn);
    // 23 frames are 0.383 s and 25 are 0.417 s, so the two checks stand on either side of 0.4 s.
    Frames(23);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Shown("OneLastChanceGUI"));
    Frames(2);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Shown("OneLastChanceGUI"));
    EXPECT_FALSE(GUIManager::Instance->inGameGUI->Object().ActiveSelf());
    EXPECT_EQ(Count("sound", "PauseCrash"), 1);
    // Two more seconds of frames pass with the time scale at zero. The game-over screen, due one
    // second after a crash without an offer, must not appear behind the offer.
    Frames(120);
    EXPECT_FALSE(Shown("GameOverGUI"));
}

// A crash that leads straight to the game-over screen: where it happens, whether the revive is
// spent, and the index of the crash model that should appear.
struct GameOverCase {
    const char* name;
    float distance;
    bool reviveUsed;
    int crashModel;
};

class GameOverScreenTest : public CrashTimelineTest, public ::testing::WithParamInterface<GameOverCase> {};

TEST_P(GameOverScreenTest, ShowsTheGameOverScreenAfterOneSecondWithoutAnOffer) {
    flow->oneMoreChanceUsed = GetParam().reviveUsed;
    Crash(GetParam().distance);
    // 59 frames are 0.983 s and 61 are 1.017 s, one check on each side of the full second.
    Frames(59);
    EXPECT_FALSE(Shown("GameOverGUI"));
    Frames(2);
    EXPECT_TRUE(Shown("GameOverGUI"));
    EXPECT_FALSE(Shown("OneLastChanceGUI"));
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Count("sound", "PlayGameOverMenu"), 1);
    EXPECT_TRUE(flow->engineCrashObj[GetParam().crashModel]->ActiveSelf());
    // There are two crash models, so 1 minus the index picks the other one, which must stay
    // hidden.
    EXPECT_FALSE(flow->engineCrashObj[1 - GetParam().crashModel]->ActiveSelf());
}

// A crash exactly at the start distance gets no offer, so the train must be past it. The last case
// is far enough along at 40 but has used its revive, and it shows the second crash model.
INSTANTIATE_TEST_SUITE_P(Crashes, GameOverScreenTest,
                         ::testing::Values(GameOverCase{"AtTheStartDistance", LevelGenerator::kStartDistance, false, 0},
                                           GameOverCase{"ShortOfTheStart", 3, false, 0},
                                           GameOverCase{"AfterARevive", 40, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrashTimelineTest, ReportsTheFailedLevelOnceAndIgnoresFurtherContacts) {
    Crash(20);
    // Repeated contacts come both in the same frame and three frames later, after the model swap;
    // neither may report the failure again.
    Crash(20);
    Frames(3);
    flow->GameOver();
    EXPECT_EQ(Count("game", "GameOver"), 1);
    ASSERT_EQ(Count("analytics", "progression"), 1);
    const nlohmann::json progression = Last("analytics", "progression");
    EXPECT_EQ(progression["status"], "fail");
    // The analytics event carries the level as text, while the social event below carries it as a
    // number.
    EXPECT_EQ(progression["p"], nlohmann::json({"game", "level", "12"}));
    EXPECT_EQ(progression["score"], 0);
    ASSERT_EQ(Count("social", "LogAppEvent"), 1);
    const nlohmann::json failed = Last("social", "LogAppEvent");
    EXPECT_EQ(failed["name"], "level_failed");
    EXPECT_EQ(failed["params"], nlohmann::json({{"level", 12}}));
}

}  // namespace
}  // namespace rv
