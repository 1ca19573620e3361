/*
 * Moves the camera after its target in LateUpdate, while timed sequences change field of view and
 * rotation. SetupCamera fixes the offset that LateUpdate then keeps. The celebration flag swaps
 * the x and y part for a per-frame swing, but z goes on following. Without a target, as in the
 * train shop, the following and the swing both stop.
 */
#include "game/train/CameraFollow.h"

#include <glm/glm.hpp>

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/TimedStep.h"
#include "engine/Transform.h"

namespace rv {

void CameraFollow::Awake() { RegisterInstance(); }

void CameraFollow::SetupCamera(SceneObject* val) {
    target = val;
    // Target minus camera, so following subtracts it: a target at x 2 and a camera at x 5 give -3,
    // and a target moved to 4 puts the camera at 7.
    if (val) offset = val->GetTransform().Position() - GetTransform().Position();
}

void CameraFollow::LateUpdate() {
    if (!target) return;
    const glm::vec3 camera = GetTransform().Position();
    const glm::vec3 followed = target->GetTransform().Position();
    // The camera keeps its own height while driving, so bumps in the track never shake it.
    glm::vec3 next = isLevelCompleteAnim ? CelebrationStep(camera) : glm::vec3(followed.x - offset.x, camera.y, 0.0f);
    next.z = followed.z - offset.z;
    GetTransform().SetPosition(next);
}

// The arrival swing works per frame rather than per second, so it plays out even while time is
// stopped; it sinks and slides until it first passes its stop values, then holds there.
glm::vec3 CameraFollow::CelebrationStep(const glm::vec3& camera) {
    Transform& transform = GetTransform();
    transform.SetRotation(Nlerp(transform.Rotation(), EulerToQuat(kCelebrationEuler), kCelebrationTurnPerFrame));
    glm::vec3 next = camera;
    if (camera.y >= finalCamPosition.y) next.y -= kCelebrationSinkPerFrame;
    if (camera.x <= finalCamPosition.x) next.x += kCelebrationSlidePerFrame;
    return next;
}

void CameraFollow::MoveCameraForCeleberation() {
    const glm::vec3 camera = GetTransform().Position();
    // The slide is measured from where the camera is now, but the stop height is absolute.
    finalCamPosition = glm::vec3(camera.x + kCelebrationSlide, kCelebrationHeight, camera.z);
    isLevelCompleteAnim = true;
    StartSequence(FieldOfViewaForCeleberation());
}

Sequence CameraFollow::FieldOfViewaForCeleberation() {
    const float zoomed = zoomfactor - kCelebrationZoomIn;
    // Each step mixes from the present value, not the starting one: from 60 towards 50, a fraction
    // of 0.5 gives 55 and another 0.5 gives 52.5.
    for (TimedStep step(kCelebrationZoomSeconds); step.Continues(); co_await step.Advance())
        SetFieldOfView(glm::mix(FieldOfView(), zoomed, step.Fraction()));
}

void CameraFollow::CrashCameraMovement() {
    StopSequence(crashCameraMovement);
    crashCameraMovement = StartSequence(CrashCameraMovementOverTime());
}

Sequence CameraFollow::CrashCameraMovementOverTime() {
    const glm::quat rolled = EulerToQuat(kCrashEuler);
    for (TimedStep step(kCrashSeconds); step.Continues(); co_await step.Advance()) {
        SetFieldOfView(glm::mix(FieldOfView(), kCrashFieldOfView, step.Fraction()));
        GetTransform().SetRotation(Nlerp(GetTransform().Rotation(), rolled, step.Fraction()));
    }
}

void CameraFollow::ActivateTrainShop() {
    // With a target left set, the next LateUpdate would overwrite the shop position.
    target = nullptr;
    if (tsForTrainShop) {
        const Transform& pose = tsForTrainShop->GetTransform();
        GetTransform().SetPose(pose.Position(), pose.Rotation());
    }
    SetFieldOfView(kTrainShopFieldOfView);
}

void CameraFollow::ResetCamAfterRevive() {
    // The crash sequence must end first, or its next step would roll and zoom the restored view
    // again.
    StopSequence(crashCameraMovement);
    GetTransform().SetRotation(EulerToQuat(kDrivingEuler));
    SetFieldOfView(zoomfactor);
}

void CameraFollow::SetFieldOfView(float degrees) {
    if (Camera* camera = Camera::Main()) camera->fieldOfView = degrees;
}

float CameraFollow::FieldOfView() {
    const Camera* camera = Camera::Main();
    return camera ? camera->fieldOfView : 0.0f;
}

}  // namespace rv
