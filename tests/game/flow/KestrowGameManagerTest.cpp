/*
 * Runs the game manager inside a registered scene, so that a reload builds the scene's objects
 * again through the same builder. The fixture loads the scene and runs one frame, so each test
 * starts with the first-frame work already done. The tests then call the manager or raise a
 * platform callback, and read the outcome from the static Instance, the engine's time values and
 * the trace of platform calls.
 */
#include <string>

#include "engine/Scenes.h"
#include "engine/Time.h"
#include "game/flow/KestrowGameManager.h"
#include "game/flow/TimeManager.h"
#include "tests/game/flow/FlowTestSupport.h"

namespace rv {
namespace {

// The game scene reduced to what the manager meets: its own object, the progress store and the
// scene's other instances, bare.
class KestrowGameManagerTest : public test::FlowTest {
protected:
    KestrowGameManagerTest() {
        // The builder makes a new manager at each load, so after a reload the newcomer has to give
        // way to the one that survived.
        Scenes::Register("ManagerScene", [] {
            SceneObject::Create("GameManager")->AddComponent<KestrowGameManager>();
            SceneObject::Create("Storage")->AddComponent<StorageManager>();
            test::BuildGameSceneInstances();
        });
        rt.LoadSceneNow("ManagerScene");
        Frame();
    }
    // One frame and the platform's callbacks after it, as the front ends run them.
    void Frame() {
        rt.Step(test::kFrame);
        Platform::Poll(test::kFrame);
    }
    void ReloadAndSettle() {
        KestrowGameManager::Instance->Reload();
        Frame();
        Frame();
    }
    // Destroyed objects can still be listed, so they are left out of the count.
    int LiveManagers() const {
        int n = 0;
        for (const auto& object : rt.Objects())
            if (!object->IsDestroyed() && object->GetComponent<KestrowGameManager>()) ++n;
        return n;
    }
};

TEST_F(KestrowGameManagerTest, BringsUpThePlatformOnItsFirstFrame) {
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    EXPECT_EQ(Count("analytics", "init"), 1);
    EXPECT_EQ(Count("ad", "ShowBanner"), 1);
    EXPECT_EQ(Count("social", "Init"), 1);
    EXPECT_EQ(Count("social", "ActivateApp"), 1) << "activated once the SDK reports it is up";
}

TEST_F(KestrowGameManagerTest, ReloadsKeepOneManagerAndItsRunCounter) {
    KestrowGameManager* first = KestrowGameManager::Instance.Get();
    first->StartGame();
    for (int i = 0; i < 3; ++i) ReloadAndSettle();
    KestrowGameManager::Instance->StartGame();
    ReloadAndSettle();
    KestrowGameManager::Instance->StartGame();
    EXPECT_EQ(KestrowGameManager::Instance.Get(), first);
    EXPECT_EQ(LiveManagers(), 1);
    // The three StartGame calls, with four reloads among them, add up on the one surviving
    // manager.
    EXPECT_EQ(first->round, 3);
    EXPECT_EQ(Count("analytics", "init"), 1) << "the first-frame steps ran only for the first manager";
    EXPECT_EQ(Count("social", "Init"), 1);
    // The fixture's own load and the four reloads make 1 + 4 = 5.
    EXPECT_EQ(Count("social", "ActivateApp"), 5) << "one more activation per load";
}

TEST_F(KestrowGameManagerTest, StartingARunReportsTheStoredLevel) {
    StorageManager::Instance->level(9);
    KestrowGameManager::Instance->StartGame();
    EXPECT_EQ(Count("game", "StartGame"), 1);
    const nlohmann::json start = trace.Of("analytics").back();
    EXPECT_EQ(start["status"], "start");
    EXPECT_EQ(start["p"], nlohmann::json({"game", "level", "9"}));
    EXPECT_TRUE(start["score"].is_null());
}

TEST_F(KestrowGameManagerTest, TheHideGameCallbackSetsTheTimeScaleOutright) {
    auto* time = SceneObject::Create("Time")->AddComponent<TimeManager>();
    time->DoSlowMotion();
    Platform::Social().ReportGameShown(false);
    // Polling with no time delivers the callback without a frame, so the ramp begun by
    // DoSlowMotion cannot move the scale before it is read.
    Platform::Poll(0);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    time->PauseGame();
    // Showing the game again sets 1 even though PauseGame had just stopped time.
    Platform::Social().ReportGameShown(true);
    Platform::Poll(0);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace rv
