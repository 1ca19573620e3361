#pragma once
#include <glm/gtc/quaternion.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"

namespace rv {

class SceneObject;

// A crossing guard that moves one or two of its parts back and forth for as long as the level
// runs: a swinging gate arm, a sliding block, a sinking big gate or a double block that closes
// and opens. The locomotive passing the obstacle's stop trigger freezes it where it is.
class Obstacle : public Component {
public:
    static constexpr float kGateOpenDegrees = 80.0f;
    static constexpr float kGatePhaseSeconds = 1.5f;
    static constexpr float kBlockReach = 1.4f;
    static constexpr float kBlockPhaseSeconds = 2.0f;
    static constexpr float kBigGateDepth = -1.8f;
    static constexpr float kBigGatePhaseSeconds = 1.5f;
    static constexpr float kBlock2PhaseSeconds = 1.0f;
    static constexpr float kBlock2ClosedPauseSeconds = 0.6f;
    static constexpr float kBlock2OpenPauseSeconds = 0.75f;

    bool isGate = false;
    bool isBlock = false;
    bool isBigGate = false;
    bool isBlock2 = false;
    Ref<SceneObject> obj1;
    Ref<SceneObject> obj2;
    float startDelay = 0;
    float speedMultiplier = 1;
    SequenceHandle motionSequence;

    void Start() override;
    void DeactivateObstacle();

    Sequence ActivateGateOverTime();
    Sequence ActivateBlockOverTime();
    Sequence ActivateUpDownGateOverTime();
    Sequence ActivateBlock2OverTime();

private:
    enum class Kind { None, Gate, Block, BigGate, Block2 };
    enum class Axis { X = 0, Y = 1 };

    Kind ChosenKind() const;
    bool HasPartsFor(Kind kind) const;
    Sequence MotionOf(Kind kind);
    // The block and the big gate: one part sliding along one local axis between two values.
    Sequence SlideOverTime(Axis axis, float from, float to, float phaseSeconds, bool scaledBySpeed);
    void TurnArmTowards(const glm::quat& target, float fraction);
    void SlidePart(Axis axis, float from, float to, float fraction);
    void MoveHalves(float from, float to, float fraction);
};

}  // namespace rv
