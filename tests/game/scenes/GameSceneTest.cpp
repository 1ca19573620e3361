/*
 * Checks that each manager listed in GameSceneInstances can be reached through its static
 * Instance, both right after the scene is built and after a reload. AbsentOf gathers the type
 * names of those that are missing, and comparing that list with an empty one makes a failure print
 * them.
 */
#include "game/scenes/GameScene.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/Runtime.h"
#include "game/feedback/KestrowHapticManager.h"
#include "game/feedback/SoundManager.h"
#include "game/flow/KestrowGameManager.h"
#include "game/flow/LevelGenerator.h"
#include "game/flow/TimeManager.h"
#include "game/progress/StorageManager.h"
#include "game/screens/GUIManager.h"
#include "game/screens/InGameGUI.h"
#include "game/screens/MainMenuGUI.h"
#include "game/track/NearMissShooter.h"
#include "game/track/ObjectPooler.h"
#include "game/train/CameraFollow.h"
#include "tests/game/scenes/ShippedGameScene.h"
#include "tests/support/StepFrames.h"

namespace rv {
namespace {

// The names of the listed instances that no live object holds.
template <class... Instances>
std::vector<std::string> AbsentOf(std::type_identity<std::tuple<Instances...>>) {
    // The type_identity argument only carries the tuple's types, so no tuple of managers is ever
    // constructed; the fold below tests each Instance in list order.
    std::vector<std::string> absent;
    ((Instances::Instance ? void() : absent.push_back(typeid(Instances).name())), ...);
    return absent;
}

std::vector<std::string> AbsentInstances() { return AbsentOf(std::type_identity<GameSceneInstances>{}); }

TEST(GameSceneInstances, EveryListedInstanceIsPresentAsSoonAsTheSceneIsBuilt) {
    Runtime rt;
    // Instance is static and outlives a Runtime, so a leftover could make the check below pass
    // wrongly.
    ASSERT_FALSE(LevelGenerator::Instance) << "nothing is left from an earlier test";
    ASSERT_NO_FATAL_FAILURE(test::LoadShippedGameScene(rt));
    EXPECT_EQ(AbsentInstances(), std::vector<std::string>{});
}

TEST(GameSceneInstances, EveryListedInstanceIsPresentAgainAfterAReload) {
    Runtime rt;
    ASSERT_NO_FATAL_FAILURE(test::LoadShippedGameScene(rt));
    test::StepFrames(rt, 3);
    const Ref<LevelGenerator> before = LevelGenerator::Instance.Get();  // by reference: an address may be reused
    // This only requests the load; the scene is replaced during the step that follows.
    rt.LoadScene(GameScene::kName);
    rt.Step(test::kFrame);
    EXPECT_FALSE(before) << "the first scene's level flow is gone";
    EXPECT_TRUE(LevelGenerator::Instance) << "the reloaded scene's own level flow serves";
    EXPECT_EQ(AbsentInstances(), std::vector<std::string>{});
    rt.Step(test::kFrame);  // the copies of the managers that live on are gone now
    // Checked a second time because a copy that goes away must not leave its Instance empty while
    // the surviving manager still serves.
    EXPECT_EQ(AbsentInstances(), std::vector<std::string>{});
}

}  // namespace
}  // namespace rv
