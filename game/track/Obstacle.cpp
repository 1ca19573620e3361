#include "game/track/Obstacle.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/TimedStep.h"
#include "engine/Transform.h"

namespace rv {

namespace {
float Between(float from, float to, float fraction) { return from + (to - from) * fraction; }
}  // namespace

void Obstacle::Start() {
    const Kind kind = ChosenKind();
    if (kind == Kind::None) return;
    if (!HasPartsFor(kind)) {
        // A level built without its moving parts keeps the crossing still rather than failing.
        Log::Warning("Obstacle " + Object().Name() + " has no moving part to move");
        return;
    }
    motionSequence = StartSequence(MotionOf(kind));
}

// The parts stay where the stop left them; nothing ever restarts the motion.
void Obstacle::DeactivateObstacle() { StopSequence(motionSequence); }

Obstacle::Kind Obstacle::ChosenKind() const {
    if (isGate) return Kind::Gate;
    if (isBlock) return Kind::Block;
    if (isBigGate) return Kind::BigGate;
    if (isBlock2) return Kind::Block2;
    return Kind::None;
}

bool Obstacle::HasPartsFor(Kind kind) const { return obj1 && (kind != Kind::Block2 || obj2); }

Sequence Obstacle::MotionOf(Kind kind) {
    switch (kind) {
        case Kind::Gate:
            return ActivateGateOverTime();
        case Kind::Block:
            return ActivateBlockOverTime();
        case Kind::BigGate:
            return ActivateUpDownGateOverTime();
        default:
            return ActivateBlock2OverTime();
    }
}

Sequence Obstacle::ActivateGateOverTime() {
    co_await WaitSeconds{startDelay};
    const glm::quat open = EulerToQuat({0.0f, 0.0f, kGateOpenDegrees});
    const glm::quat closed = glm::identity<glm::quat>();
    for (;;) {
        const float phaseSeconds = kGatePhaseSeconds * speedMultiplier;
        for (TimedStep step(phaseSeconds); step.Continues(); co_await step.Advance())
            TurnArmTowards(open, step.Fraction());
        for (TimedStep step(phaseSeconds); step.Continues(); co_await step.Advance())
            TurnArmTowards(closed, step.Fraction());
    }
}

Sequence Obstacle::ActivateBlockOverTime() {
    return SlideOverTime(Axis::X, kBlockReach, -kBlockReach, kBlockPhaseSeconds, true);
}

// The big gate keeps its own pace: the speed multiplier does not reach it.
Sequence Obstacle::ActivateUpDownGateOverTime() {
    return SlideOverTime(Axis::Y, 0.0f, kBigGateDepth, kBigGatePhaseSeconds, false);
}

Sequence Obstacle::SlideOverTime(Axis axis, float from, float to, float phaseSeconds, bool scaledBySpeed) {
    co_await WaitSeconds{startDelay};
    for (;;) {
        const float duration = scaledBySpeed ? phaseSeconds * speedMultiplier : phaseSeconds;
        for (TimedStep step(duration); step.Continues(); co_await step.Advance())
            SlidePart(axis, from, to, step.Fraction());
        for (TimedStep step(duration); step.Continues(); co_await step.Advance())
            SlidePart(axis, to, from, step.Fraction());
    }
}

Sequence Obstacle::ActivateBlock2OverTime() {
    co_await WaitSeconds{startDelay};
    for (;;) {
        const float phaseSeconds = kBlock2PhaseSeconds * speedMultiplier;
        for (TimedStep step(phaseSeconds); step.Continues(); co_await step.Advance())
            MoveHalves(kBlockReach, 0.0f, step.Fraction());
        co_await WaitSeconds{kBlock2ClosedPauseSeconds};
        for (TimedStep step(phaseSeconds); step.Continues(); co_await step.Advance())
            MoveHalves(0.0f, kBlockReach, step.Fraction());
        co_await WaitSeconds{kBlock2OpenPauseSeconds};
    }
}

// Each step closes a share of what is left from wherever the arm is, so the arm starts slowly
// and is practically there well before the phase ends.
void Obstacle::TurnArmTowards(const glm::quat& target, float fraction) {
    SceneObject* arm = obj1.Get();
    if (!arm) return;
    Transform& transform = arm->GetTransform();
    transform.SetLocalRotation(Nlerp(transform.LocalRotation(), target, fraction));
}

void Obstacle::SlidePart(Axis axis, float from, float to, float fraction) {
    SceneObject* part = obj1.Get();
    if (!part) return;
    Transform& transform = part->GetTransform();
    glm::vec3 position = transform.LocalPosition();
    position[static_cast<int>(axis)] = Between(from, to, fraction);
    transform.SetLocalPosition(position);
}

// The two halves mirror each other across the track; the second rides at the first one's
// height and depth so that they always meet face to face.
void Obstacle::MoveHalves(float from, float to, float fraction) {
    SceneObject* first = obj1.Get();
    SceneObject* second = obj2.Get();
    if (!first || !second) return;
    glm::vec3 position = first->GetTransform().LocalPosition();
    position.x = Between(from, to, fraction);
    first->GetTransform().SetLocalPosition(position);
    position.x = Between(-from, -to, fraction);
    second->GetTransform().SetLocalPosition(position);
}

}  // namespace rv
