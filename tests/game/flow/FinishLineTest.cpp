/*
 * Drives a tagged volume into the finish line's trigger and checks what follows, using the trace
 * for calls and the scene for visible effects. The pick-up volume completes the level and starts
 * the celebration at once; an interstitial follows after about a second and the passengers step
 * off after about one and a half. The fixture must store the level and fill the pool before its
 * first frame, as the finish line reads the level then.
 */
#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/ObjectTemplate.h"
#include "game/flow/FinishLine.h"
#include "game/flow/LevelGenerator.h"
#include "game/track/ObjectPooler.h"
#include "game/train/PathFollower.h"
#include "platform/ScriptedAdService.h"
#include "tests/game/flow/FlowTestSupport.h"

namespace rv {
namespace {

// A finish line across the track at the origin, a locomotive standing short of it with the
// train's pick-up volume, and the pool the passengers step off from.
class FinishLineTest : public test::FlowTest {
protected:
    FinishLineTest() {
        RegisterPlain("Pooled/droppingps", "DroppingPassenger");
        celebFx = SceneObject::Create("CelebFx");
        celebFx->SetActive(false);
        SceneObject* finish = SceneObject::Create("FinishLine");
        auto* trigger = finish->AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        trigger->SetSize({4, 4, 1});
        line = finish->AddComponent<FinishLine>();
        line->celebFx = celebFx;

        flow = SceneObject::Create("LevelFlow")->AddComponent<LevelGenerator>();
        SceneObject* engine = SceneObject::Create("Locomotive");
        engine->GetTransform().SetPosition({10, 0.5f, 40});
        flow->engine = engine->AddComponent<PathFollower>();

        auto* pool = SceneObject::Create("Pool")->AddComponent<ObjectPooler>();
        pool->pools.push_back({"droppingps", Resources::Find("Pooled/droppingps"), 5, false});
        // Called once the pool's entry is in the list, since the setup works from that list.
        pool->SetupPooler();
        storage->level(4);
        Frames(1);
    }
    // Frames from the entry until the given time has passed.
    void Until(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5) - 1); }
    std::vector<glm::vec3> Dropped() const {
        std::vector<glm::vec3> at;
        for (const auto& object : rt.Objects())
            if (object->Name() == "DroppingPassenger" && object->ActiveInHierarchy())
                at.push_back(object->GetTransform().Position());
        return at;
    }

    SceneObject* celebFx = nullptr;
    FinishLine* line = nullptr;
    LevelGenerator* flow = nullptr;
};

TEST_F(FinishLineTest, ReadsTheStoredLevelOnItsFirstFrame) { EXPECT_EQ(line->currentLevel, 4); }

TEST_F(FinishLineTest, OnlyThePickUpVolumeFinishesTheLevel) {
    Pass("EngineStopTrigger", {0, 0, 0});
    // More than three seconds, well past the moments for the advert and the passengers, so a late
    // reaction would be noticed too.
    Frames(200);
    EXPECT_EQ(Count("game", "CompleteLevel"), 0);
    EXPECT_FALSE(celebFx->ActiveSelf());
    EXPECT_EQ(Count("game", "SpawnFromPool"), 0);
}

TEST_F(FinishLineTest, TheArrivalFollowsItsTimeline) {
    Pass("MagneticArea", {0, 0, 0});
    EXPECT_EQ(Count("game", "CompleteLevel"), 1);
    EXPECT_TRUE(celebFx->ActiveSelf());
    Until(0.98);
    EXPECT_EQ(Count("ad", "ShowInterstitial"), 0);
    Frames(3);
    EXPECT_EQ(Count("ad", "ShowInterstitial"), 1);
    // Continues from about 1.01 s, where the previous steps ended, to just short of 1.5 s; the
    // three frames after the check cross that mark.
    Until(1.48 - 1.01);
    EXPECT_TRUE(Dropped().empty());
    Frames(3);
    // Measured from the locomotive at (10, 0.5, 40): each passenger is 0.6 to the side and 0.6
    // lower, and each stands 0.6 further back than the one before, from 39.4 down to 37.0.
    const std::vector<glm::vec3> expected = {{10.6f, -0.1f, 39.4f},
                                             {10.6f, -0.1f, 38.8f},
                                             {10.6f, -0.1f, 38.2f},
                                             {10.6f, -0.1f, 37.6f},
                                             {10.6f, -0.1f, 37.0f}};
    const std::vector<glm::vec3> dropped = Dropped();
    ASSERT_EQ(dropped.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(dropped[i].x, expected[i].x, 1e-4f) << i;
        EXPECT_NEAR(dropped[i].y, expected[i].y, 1e-4f) << i;
        EXPECT_NEAR(dropped[i].z, expected[i].z, 1e-4f) << i;
    }
    for (const auto& object : rt.Objects()) {
        if (object->Name() == "DroppingPassenger") {
            EXPECT_NEAR(object->GetTransform().EulerAngles().y, 180, 1e-3f);
        }
    }
    // Fifty seconds later the celebration must have switched itself off.
    Frames(60 * 50);
    EXPECT_FALSE(celebFx->ActiveSelf());
}

TEST_F(FinishLineTest, NoInterstitialWhenNoneIsAvailable) {
    // Replaced before the arrival so that the finish line finds no advert ready; the two seconds
    // that follow run past the moment it would have been shown.
    Platform::SetAds(std::make_unique<ScriptedAdService>(ScriptedAdService::Options{.interstitialAvailable = false}));
    Pass("MagneticArea", {0, 0, 0});
    Frames(120);
    EXPECT_EQ(Count("ad", "ShowInterstitial"), 0);
}

}  // namespace
}  // namespace rv
