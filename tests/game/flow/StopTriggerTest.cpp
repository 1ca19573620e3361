/*
 * Checks what a stop trigger does when a named volume passes it: the locomotive's volume halts the
 * obstacle tied to that trigger and uses up a pending near miss, while another volume changes
 * nothing. The fixture builds one obstacle of each kind and runs some frames so that both are
 * moving. Each test then sends a volume past one trigger and compares the two obstacles and the
 * level flow's flag.
 */
#include <string>

#include "engine/BoxCollider.h"
#include "game/flow/LevelGenerator.h"
#include "game/flow/StopTrigger.h"
#include "game/track/NearMissShooter.h"
#include "game/track/Obstacle.h"
#include "game/train/RotationScript.h"
#include "tests/game/flow/FlowTestSupport.h"

namespace rv {
namespace {

// A sliding block and a turning gate, each with its stop trigger beside the track, the level
// flow holding a pending near miss, and the shooter that shows it.
class StopTriggerTest : public test::FlowTest {
protected:
    StopTriggerTest() {
        RegisterPlain("Labels/nearMiss", "NearMissLabel");
        auto* shooter = SceneObject::Create("Shooter")->AddComponent<NearMissShooter>();
        shooter->templates.push_back(Resources::Find("Labels/nearMiss"));
        flow = SceneObject::Create("LevelFlow")->AddComponent<LevelGenerator>();

        SceneObject* block = SceneObject::Create("Block");
        slider = SceneObject::Create("Slider", block);
        obstacle = block->AddComponent<Obstacle>();
        obstacle->isBlock = true;
        obstacle->obj1 = slider;
        // The two triggers stand 20 units apart, so a pass at one does not set off the other.
        StopTrigger* blockStop = MakeTrigger("BlockStop", {0, 0, 0});
        blockStop->obstacleScript = obstacle;

        SceneObject* gate = SceneObject::Create("Gate");
        rotator = gate->AddComponent<RotationScript>();
        rotator->rotationSpeed = 90;
        rotator->rotationAxis = {0, 1, 0};
        StopTrigger* gateStop = MakeTrigger("GateStop", {20, 0, 0});
        gateStop->isRotating = true;
        // With isRotating set, the trigger works on the rotation script; the block's trigger
        // leaves it unset and works on the obstacle's motion sequence.
        gateStop->RotatorScript = rotator;
        Frames(30);
    }
    StopTrigger* MakeTrigger(const std::string& name, const glm::vec3& at) {
        SceneObject* object = SceneObject::Create(name);
        object->GetTransform().SetPosition(at);
        object->AddComponent<BoxCollider>()->isTrigger = true;
        return object->AddComponent<StopTrigger>();
    }

    LevelGenerator* flow = nullptr;
    Obstacle* obstacle = nullptr;
    SceneObject* slider = nullptr;
    RotationScript* rotator = nullptr;
};

TEST_F(StopTriggerTest, TheLocomotiveFreezesAMovingObstacleMidMotion) {
    // Without this check the test would also pass for an obstacle that had never begun to move.
    ASSERT_TRUE(obstacle->motionSequence.IsRunning());
    Pass("EngineStopTrigger", {0, 0, 0});
    EXPECT_FALSE(obstacle->motionSequence.IsRunning());
    const glm::vec3 frozen = slider->GetTransform().LocalPosition();
    Frames(60);
    EXPECT_EQ(slider->GetTransform().LocalPosition(), frozen);
    EXPECT_TRUE(rotator->Enabled()) << "the other obstacle keeps moving";
}

TEST_F(StopTriggerTest, TheLocomotiveStopsARotatingObstacleAtItsCurrentAngle) {
    Pass("EngineStopTrigger", {20, 0, 0});
    // The gate is stopped by disabling its component, which leaves the rotation at the angle
    // reached.
    EXPECT_FALSE(rotator->Enabled());
    const glm::quat frozen = rotator->GetTransform().LocalRotation();
    Frames(60);
    EXPECT_EQ(rotator->GetTransform().LocalRotation(), frozen);
    EXPECT_TRUE(obstacle->motionSequence.IsRunning());
}

TEST_F(StopTriggerTest, OtherVolumesLeaveTheObstacleAndTheNearMissAlone) {
    flow->isNearMiss = true;
    Pass("MagneticArea", {0, 0, 0});
    EXPECT_TRUE(obstacle->motionSequence.IsRunning());
    EXPECT_TRUE(flow->isNearMiss);
    EXPECT_EQ(Count("game", "NearMiss"), 0);
}

TEST_F(StopTriggerTest, APendingNearMissIsShownOnceWhenTheLocomotivePasses) {
    flow->isNearMiss = true;
    // Setting the flag twice still leaves one near miss pending, because it is a flag and not a
    // count.
    flow->isNearMiss = true;
    Pass("EngineStopTrigger", {0, 0, 0});
    EXPECT_FALSE(flow->isNearMiss);
    EXPECT_EQ(Count("game", "NearMiss"), 1);
    // The first pass cleared the flag, so the locomotive passing the second trigger adds no label.
    Pass("EngineStopTrigger", {20, 0, 0});
    EXPECT_EQ(Count("game", "NearMiss"), 1) << "nothing pending, nothing shown";
}

}  // namespace
}  // namespace rv
