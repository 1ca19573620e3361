#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ScenePlaces.h"
#include "engine/Sequence.h"

namespace rv {

class Animator;
class Collider;
class SceneObject;

// Someone (or a gift) waiting beside the track. The train's pick-up volume touching it during a
// run counts it, and it hops into the train in two short arcs while shrinking away.
class Passenger : public Component {
public:
    static constexpr const char* kTrainVolumeTag = "MagneticArea";
    static constexpr const char* kAnimationParameter = "Animation_int";
    static constexpr int kFirstWaitingAnimation = 1;
    static constexpr int kLastWaitingAnimation = 8;
    static constexpr float kLeftSideFacingMin = 150.0f;
    static constexpr float kFacingMiddle = 180.0f;
    static constexpr float kRightSideFacingMax = 210.0f;
    static constexpr float kHopSeconds = 0.13f;
    static constexpr float kShrinkSeconds = 0.25f;
    static constexpr float kShrunkScale = 0.14f;
    static constexpr float kHopSideOffset = -0.6f;

    bool isLeftSide = false;
    bool isGift = false;
    bool isCaught = false;
    // The looks it can wear, one of which it picks when the level starts. Only the picked one is
    // ever made: a level has dozens of people waiting, and each look is a figure of ten parts.
    SceneObject* (*makeLook)(int look, SceneObject* parent) = nullptr;
    int lookCount = 0;
    // Where the look is drawn among the level's objects: kept when the passenger was made.
    ScenePlaces lookPlaces;
    Ref<Collider> collider;
    Ref<Animator> animator;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    Sequence ProjOverTime(float duration);
    Sequence CollectOverTime(float duration);

private:
    void FaceTheTrack();
    void ShowOneLook();
    void PickWaitingAnimation();
    bool CanBeCaughtBy(const Collider& other) const;
};

}  // namespace rv
