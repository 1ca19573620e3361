#include "game/track/Passenger.h"

#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/TimedStep.h"
#include "engine/Transform.h"
#include "game/feedback/KestrowHapticManager.h"
#include "game/train/LevelRun.h"

namespace rv {

void Passenger::Start() {
    collider = GetComponent<Collider>();
    FaceTheTrack();
    ShowOneLook();
    if (isGift) return;
    PickWaitingAnimation();
}

// Left-side people look across from one side of straight back, the others from the other side.
void Passenger::FaceTheTrack() {
    const float angle = isLeftSide ? Random::Range(kLeftSideFacingMin, kFacingMiddle)
                                   : Random::Range(kFacingMiddle, kRightSideFacingMax);
    GetTransform().SetEulerAngles({0.0f, angle, 0.0f});
}

// The look comes to life whole once made, as a look that waited inactive would when shown, and
// draws in the places kept for it.
void Passenger::ShowOneLook() {
    if (lookCount <= 0 || !makeLook) return;
    const int look = Random::Range(0, lookCount);
    Object().GetRuntime().BuildInPlaces(lookPlaces, [&] { makeLook(look, &Object()); });
}

// The animator may sit on the passenger or on the look just shown.
void Passenger::PickWaitingAnimation() {
    animator = Object().GetComponentInChildren<Animator>();
    if (Animator* waiting = animator.Get())
        waiting->SetInteger(kAnimationParameter, Random::Range(kFirstWaitingAnimation, kLastWaitingAnimation + 1));
}

void Passenger::OnTriggerEnter(Collider& other) {
    if (!CanBeCaughtBy(other)) return;
    isCaught = true;
    if (Collider* own = collider.Get()) own->SetEnabled(false);
    LevelRun::Instance->PassengerCollected(isGift);
    // From here it rides with the train while it hops in.
    Object().SetParent(&other.Object(), true);
    StartSequence(ProjOverTime(kHopSeconds));
    StartSequence(CollectOverTime(kShrinkSeconds));
    KestrowHapticManager::Instance->LightImpact();
}

bool Passenger::CanBeCaughtBy(const Collider& other) const {
    return LevelRun::Instance->isGameOn && !isCaught && other.Object().CompareTag(kTrainVolumeTag);
}

// Two short arcs: out to the train's side at half the height and depth, then into its middle.
Sequence Passenger::ProjOverTime(float duration) {
    Transform& transform = GetTransform();
    const glm::vec3 start = transform.LocalPosition();
    const glm::vec3 midPoint{kHopSideOffset, start.y / 2, start.z / 2};
    const glm::vec3 origin{0.0f};
    for (TimedStep step(duration); step.Continues(); co_await step.Advance())
        transform.SetLocalPosition(glm::mix(transform.LocalPosition(), midPoint, step.Fraction()));
    for (TimedStep step(duration); step.Continues(); co_await step.Advance())
        transform.SetLocalPosition(glm::mix(transform.LocalPosition(), origin, step.Fraction()));
}

// Shrinks away while hopping and is gone once the shrink is over, hop finished or not.
Sequence Passenger::CollectOverTime(float duration) {
    Transform& transform = GetTransform();
    const glm::vec3 shrunk{kShrunkScale};
    for (TimedStep step(duration); step.Continues(); co_await step.Advance())
        transform.SetLocalScale(glm::mix(transform.LocalScale(), shrunk, step.Fraction()));
    Object().SetParent(nullptr, true);
    Object().SetActive(false);
}

}  // namespace rv
