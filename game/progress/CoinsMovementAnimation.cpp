#include "game/progress/CoinsMovementAnimation.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/TimedStep.h"
#include "game/progress/CoinsDestination.h"

namespace rv {

void CoinsMovementAnimation::Start() {
    Transform& transform = GetTransform();
    finalPos = transform.LocalPosition();
    // Without the screen there is nowhere to fly to: the coin only lives out its flight time.
    if (const CoinsDestination* screen = CoinsDestination::Instance.Get();
        screen && screen->destinationCoinParent && screen->destinationCoinPos) {
        finalPos = screen->destinationCoinPos->GetTransform().LocalPosition();
        Object().SetParent(screen->destinationCoinParent.Get(), true);
    }
    transform.SetLocalScale(glm::vec3(1.0f));
    transform.SetLocalRotation(glm::identity<glm::quat>());
    StartSequence(MoveOverTime());
}

// Each frame closes the share elapsed / 0.8 of what is left: the coin sets off slowly and closes
// in fast, and is removed at or very near the counter without a final snap.
Sequence CoinsMovementAnimation::MoveOverTime() {
    Transform& transform = GetTransform();
    for (TimedStep step(kFlightSeconds); step.Continues(); co_await step.Advance()) {
        const glm::vec3 current = transform.LocalPosition();
        transform.SetLocalPosition(current + (finalPos - current) * step.Fraction());
    }
    GetRuntime().Destroy(&Object());
}

}  // namespace rv
