#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneInstance.h"
#include "engine/Sequence.h"

namespace rv {

class Camera;
class SceneObject;

// The chase camera rig. It follows the locomotive along the ground at a fixed offset while
// keeping its own height; at the finish it swings aside and zooms in, at a crash it rolls and
// zooms in, after a revive it is set straight again, and in the train shop it stands still.
// Poses apply to this rig's object; the field of view to the scene's main camera.
class CameraFollow : public Component, public SceneInstance<CameraFollow, InstanceRule::FirstWins> {
public:
    static constexpr float kCelebrationSlide = 2.4f;
    static constexpr float kCelebrationHeight = 3.8f;
    static constexpr float kCelebrationSinkPerFrame = 0.035f;
    static constexpr float kCelebrationSlidePerFrame = 0.025f;
    static constexpr float kCelebrationTurnPerFrame = 0.01f;
    static constexpr glm::vec3 kCelebrationEuler{48.0f, -40.0f, 0.0f};
    static constexpr float kCelebrationZoomSeconds = 1.5f;
    static constexpr float kCelebrationZoomIn = 10.0f;
    static constexpr float kCrashSeconds = 0.75f;
    static constexpr float kCrashFieldOfView = 40.0f;
    static constexpr glm::vec3 kCrashEuler{55.0f, 0.0f, 15.0f};
    static constexpr glm::vec3 kDrivingEuler{55.0f, 0.0f, 0.0f};
    static constexpr float kTrainShopFieldOfView = 52.0f;

    Ref<SceneObject> target;
    Ref<SceneObject> tsForTrainShop;
    glm::vec3 offset{0.0f};
    bool isLevelCompleteAnim = false;
    glm::vec3 finalCamPosition{0.0f};
    float zoomfactor = 74;
    SequenceHandle crashCameraMovement;

    void Awake() override;
    void LateUpdate() override;

    void SetupCamera(SceneObject* val);
    void MoveCameraForCeleberation();
    Sequence FieldOfViewaForCeleberation();
    void CrashCameraMovement();
    Sequence CrashCameraMovementOverTime();
    void ActivateTrainShop();
    void ResetCamAfterRevive();

private:
    glm::vec3 CelebrationStep(const glm::vec3& camera);
    static void SetFieldOfView(float degrees);
    static float FieldOfView();
};

}  // namespace rv
