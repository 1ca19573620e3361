// The content the game ships with: it loads, and every level and train it holds is wired the way
// the run relies on — an obstacle that cannot kill or never freezes, or a train without its
// pick-up volume, would still load but play wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "game/content/GameContent.h"
#include "game/flow/Level.h"
#include "game/flow/StopTrigger.h"
#include "game/scenes/GameLoader.h"
#include "game/track/MainObstacle.h"
#include "game/track/Obstacle.h"
#include "game/track/Passenger.h"
#include "game/train/PathFollower.h"
#include "game/train/Player.h"
#include "paths/PathCreator.h"

namespace rv {
namespace {

// Each test gets the shipped content loaded anew and a Runtime of its own to build objects in. The
// load fills both GameContent::Loaded, which holds the definitions, and Resources, which holds the
// templates built from them; the tests compare the two.
class ShippedContent : public ::testing::Test {
protected:
    void SetUp() override {
        const auto error = GameLoader::Load(RAILVEX_CONTENT_DIR);
        // A fatal failure in SetUp keeps the test's body from running, so no test goes on after a
        // load that failed.
        ASSERT_FALSE(error) << *error;
    }
    // ASSERT macros work only in functions that return void, so a missing template is recorded
    // with EXPECT and null is returned. Callers have to assert on the result before they use it.
    SceneObject* Build(const std::string& path) {
        const ObjectTemplate* found = Resources::Load(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? runtime.Instantiate(*found) : nullptr;
    }
    Runtime runtime;
};

TEST_F(ShippedContent, HasBothTrainsAndANormalAndABonusLevel) {
    const GameContent& content = GameContent::Loaded();
    EXPECT_TRUE(content.trains.count("trainItem1"));
    EXPECT_TRUE(content.trains.count("trainitem0"));
    bool bonus = false, normal = false;
    // The conditional picks the flag itself, not its value, so each level sets one of the two.
    for (const auto& [number, level] : content.levels) (level.isBonusLevel ? bonus : normal) = true;
    EXPECT_TRUE(bonus && normal);
    // The levels are ordered by number, so the last entry is the highest. With levels up to 12,
    // say, Level13 must not be found.
    EXPECT_EQ(Resources::Load("Levels/Level" + std::to_string(content.levels.rbegin()->first + 1)), nullptr)
        << "only the levels written are registered";
}

TEST_F(ShippedContent, EveryObstacleKillsAndHasAStopTriggerBeyondIt) {
    for (const auto& [number, definition] : GameContent::Loaded().levels) {
        SCOPED_TRACE("level " + std::to_string(number));
        SceneObject* level = Build("Levels/Level" + std::to_string(number));
        ASSERT_NE(level, nullptr);
        Level* component = level->GetComponent<Level>();
        ASSERT_NE(component, nullptr);
        ASSERT_NE(component->track, nullptr);
        EXPECT_GT(component->track->Path().Length(), definition.finishLine) << "the finish lies on the track";

        std::vector<MainObstacle*> deadly;
        level->GetComponentsInChildren(deadly, true);
        std::vector<StopTrigger*> stops;
        level->GetComponentsInChildren(stops, true);
        // There is exactly one stop trigger for each obstacle, but an obstacle may have several
        // deadly parts, hence only a lower bound on those.
        EXPECT_EQ(stops.size(), definition.obstacles.size());
        EXPECT_GE(deadly.size(), definition.obstacles.size());
        for (MainObstacle* part : deadly) {
            EXPECT_EQ(part->Object().Tag(), "Obstacle");
            const BoxCollider* box = part->Object().GetComponent<BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_FALSE(box->isTrigger) << "an obstacle is solid";
        }
        // The flag decides which of the two references matters: RotatorScript for a rotating
        // obstacle, obstacleScript for the other kinds. The reference not in use is not checked.
        for (StopTrigger* stop : stops)
            EXPECT_TRUE(stop->isRotating ? stop->RotatorScript.Get() != nullptr : stop->obstacleScript.Get() != nullptr)
                << "a stop trigger freezes its obstacle";

        std::vector<Passenger*> passengers;
        level->GetComponentsInChildren(passengers, true);
        EXPECT_EQ(passengers.size(), definition.passengers.size());
        // All levels share the fixture's Runtime, so each is destroyed before the next one is
        // built.
        runtime.Destroy(level);
    }
}

TEST_F(ShippedContent, TrainsCarryTheirVolumesAndSixteenWagons) {
    for (const char* name : {"Trains/trainItem1", "Trains/trainitem0"}) {
        SCOPED_TRACE(name);
        SceneObject* train = Build(name);
        ASSERT_NE(train, nullptr);
        EXPECT_NE(train->GetComponent<Player>(), nullptr);
        std::vector<PathFollower*> followers;
        train->GetComponentsInChildren(followers, true);
        ASSERT_EQ(followers.size(), 17u) << "the locomotive and 16 wagons";
        // The followers are not told apart by name. The wagons trail the locomotive, so the
        // greatest distance is its own, and it must be the 5.89 that the level reader names as the
        // train's start.
        float locomotive = 0;
        for (PathFollower* f : followers) locomotive = std::max(locomotive, f->distanceTravelled);
        EXPECT_FLOAT_EQ(locomotive, 5.89f);
        std::vector<BoxCollider*> boxes;
        train->GetComponentsInChildren(boxes, true);
        int magnetic = 0, engineStop = 0;
        // Each comparison adds 0 or 1, so the sums count the boxes that carry each tag.
        for (BoxCollider* b : boxes) {
            magnetic += b->Object().Tag() == "MagneticArea";
            engineStop += b->Object().Tag() == "EngineStopTrigger";
        }
        EXPECT_EQ(magnetic, 1);
        EXPECT_EQ(engineStop, 1);
        runtime.Destroy(train);
    }
}

}  // namespace
}  // namespace rv
