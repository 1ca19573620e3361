/*
 * Steps a small runtime holding a camera rig and a locomotive, then checks the rig's pose and
 * field of view. The locomotive moves in the frame step and the camera reacts in the late step, so
 * a reading taken after Frames sees both. SetupCamera records the offset between the two as they
 * stand, which is why the tests place the rig before calling it.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/train/CameraFollow.h"

#include "tests/game/train/AngleBetween.h"
#include "tests/support/Frame.h"

namespace rv {
namespace {

using test::AngleBetween;

using test::kFrame;

// Moves its object in the frame step, before the camera's late step looks at it.
class Mover : public Component {
public:
    // Added once per Update and not scaled by the frame's duration, so the distance covered
    // depends on the number of updates alone.
    glm::vec3 perFrame{0.0f};
    void Update() override { GetTransform().SetPosition(GetTransform().Position() + perFrame); }
};

class CameraFollowTest : public ::testing::Test {
protected:
    // The member initialisers below have already run, so the objects exist here. These positions
    // give the offset (3, 0.5, 30) - (1, 8, 20) = (2, -7.5, 10).
    CameraFollowTest() {
        rig->GetTransform().SetPosition({1, 8, 20});
        rig->GetTransform().SetEulerAngles({55, 0, 0});
        lens->fieldOfView = 74;
        locomotive->GetTransform().SetPosition({3, 0.5f, 30});
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) rt.Step(kFrame);
    }
    glm::vec3 Position() const { return rig->GetTransform().Position(); }

    // Must stay the first member: initialisation follows declaration order, and the objects below
    // are created in this runtime.
    Runtime rt;
    SceneObject* rig = SceneObject::Create("CameraRig");
    CameraFollow* camera = rig->AddComponent<CameraFollow>();
    Camera* lens = rig->AddComponent<Camera>();
    SceneObject* locomotive = SceneObject::Create("Locomotive");
    Mover* mover = locomotive->AddComponent<Mover>();
};

TEST_F(CameraFollowTest, FollowsAlongTheGroundInTheLateStepButNeverUpOrDown) {
    camera->SetupCamera(locomotive);
    EXPECT_EQ(camera->offset, glm::vec3(2, -7.5f, 10));
    EXPECT_EQ(CameraFollow::Instance.Get(), camera);
    mover->perFrame = {0.1f, 0.2f, 0.5f};  // climbing a slope
    // Ten frames take the train to (4, 2.5, 35), so the camera must reach x 2 and z 25 while its
    // height stays exactly 8.
    Frames(10);
    const glm::vec3 train = locomotive->GetTransform().Position();
    EXPECT_NEAR(Position().x, train.x - 2, 1e-4f);
    EXPECT_NEAR(Position().z, train.z - 10, 1e-4f);
    EXPECT_EQ(Position().y, 8.0f);
}

TEST_F(CameraFollowTest, WithoutATargetOrInTheShopTheCameraStaysPut) {
    mover->perFrame = {0, 0, 1};
    Frames(5);
    EXPECT_EQ(Position(), glm::vec3(1, 8, 20));

    SceneObject* shopView = SceneObject::Create("ShopView");
    shopView->GetTransform().SetPosition({-4, 2, 7});
    shopView->GetTransform().SetEulerAngles({10, 30, 0});
    camera->tsForTrainShop = shopView;
    camera->SetupCamera(locomotive);
    camera->ActivateTrainShop();
    // The locomotive still moves one unit a frame, so a target left over from SetupCamera would
    // pull the camera off the shop view here.
    Frames(5);
    EXPECT_FALSE(camera->target);
    EXPECT_LT(glm::distance(Position(), glm::vec3(-4, 2, 7)), 1e-5f);
    EXPECT_LT(AngleBetween(rig->GetTransform().Rotation(), shopView->GetTransform().Rotation()), 0.01f);
    EXPECT_EQ(lens->fieldOfView, 52.0f);
}

TEST_F(CameraFollowTest, TheCrashMoveRollsAndZoomsInUntilARevivePutsItStraight) {
    camera->SetupCamera(locomotive);
    camera->CrashCameraMovement();
    Frames(10);
    const float midway = lens->fieldOfView;
    EXPECT_LT(midway, 74.0f);
    EXPECT_GT(midway, 40.0f);
    camera->ResetCamAfterRevive();
    // If the revive restored the lens without ending the move, these frames would narrow the view
    // below 74 again.
    Frames(30);
    EXPECT_EQ(lens->fieldOfView, 74.0f) << "the stopped move no longer zooms";
    EXPECT_LT(AngleBetween(rig->GetTransform().Rotation(), EulerToQuat({55, 0, 0})), 0.01f);

    camera->CrashCameraMovement();
    Frames(50);
    EXPECT_NEAR(lens->fieldOfView, 40.0f, 0.5f);
    EXPECT_LT(AngleBetween(rig->GetTransform().Rotation(), EulerToQuat({55, 0, 15})), 0.5f);
}

TEST_F(CameraFollowTest, WithTimeStoppedTheCrashMoveStillConvergesEveryFrame) {
    camera->CrashCameraMovement();
    Frames(5);
    Time::SetTimeScale(0);
    // One frame passes with time stopped before the first reading, so each comparison below is
    // between two stopped frames.
    Frames(1);
    float previous = lens->fieldOfView;
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1);
        ASSERT_LT(lens->fieldOfView, previous) << "frame " << frame;
        previous = lens->fieldOfView;
    }
    EXPECT_GT(previous, 40.0f);
}

struct CelebrationCase {
    float startHeight;
    float settledHeightAbove;  // the camera sinks until it first drops below 3.8, then holds
    float settledHeightAtMost;
};

class CameraCelebrationTest : public CameraFollowTest, public ::testing::WithParamInterface<CelebrationCase> {};

TEST_P(CameraCelebrationTest, SwingsAsideSinksAndZoomsInFrameByFrame) {
    rig->GetTransform().SetPosition({1, GetParam().startHeight, 20});
    camera->SetupCamera(locomotive);
    mover->perFrame = {0, 0, 0.05f};
    Time::SetTimeScale(0);  // the swing counts frames, not seconds
    camera->MoveCameraForCeleberation();
    EXPECT_EQ(camera->finalCamPosition, glm::vec3(3.4f, 3.8f, 20));
    Frames(200);
    // The sideways swing may pass its goal by at most one step of 0.025; the extra 1e-4 allows for
    // rounding.
    EXPECT_GT(Position().x, 3.4f);
    EXPECT_LE(Position().x, 3.4f + 0.025f + 1e-4f);
    EXPECT_GT(Position().y, GetParam().settledHeightAbove);
    EXPECT_LE(Position().y, GetParam().settledHeightAtMost);
    // Depth keeps following the train: 200 frames of 0.05 bring it to z 40 and the camera to 30,
    // not to the 20 in finalCamPosition.
    EXPECT_NEAR(Position().z, locomotive->GetTransform().Position().z - camera->offset.z, 1e-4f);
    // Asks only that the rig has turned closer to the final view than it began, not that it has
    // arrived.
    EXPECT_LT(AngleBetween(rig->GetTransform().Rotation(), EulerToQuat({48, -40, 0})),
              AngleBetween(EulerToQuat({55, 0, 0}), EulerToQuat({48, -40, 0})));

    Time::SetTimeScale(1);
    Frames(100);
    EXPECT_NEAR(lens->fieldOfView, 64.0f, 0.01f);
}

// From 8 the camera sinks to at most 0.035 below 3.8; from 3 it is already under that limit and
// must keep its height.
INSTANTIATE_TEST_SUITE_P(StartHeights, CameraCelebrationTest,
                         ::testing::Values(CelebrationCase{8.0f, 3.8f - 0.035f, 3.8f},
                                           CelebrationCase{3.0f, 2.999f, 3.0f}));

}  // namespace
}  // namespace rv
