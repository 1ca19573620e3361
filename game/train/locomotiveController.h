#pragma once
#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace rv {

class SceneObject;

// Makes a locomotive model look driven: its wheels turn and its side rods run round their
// crank circle at a rate that follows the train's speed. Sits on the model's root, whose
// direct children carry the parts' names. A model without side rods only turns its wheels.
class locomotiveController : public Component {
public:
    // Rods 1 and 2 run on a circle of this radius whose centre lies this far above their rest
    // position; rod 3 slides back and forth along x by the same amount.
    static constexpr float kCrankRadius = 0.3f;
    // Rod 1 rocks about its first axis around this angle, by this much either way.
    static constexpr float kRodRockCentre = 353.0f;
    static constexpr float kRodRock = 9.0f;

    void Start() override;
    void Update() override;

    // A wheel's roll about its own z: EulerToQuat({0, 0, degrees}).
    static glm::quat RollAt(float degrees);
    // Rod 1's rotation where the crank's angle has this sine: EulerToQuat({centre + rock * sine, 90, 90}).
    static glm::quat RockAt(float crankSine);

    bool UsesRods() const { return useLod; }
    float CrankAngle() const { return deg; }

private:
    // Where the crank stands this frame: the same for the rods on both sides, so worked out once.
    struct Crank {
        float cosine, sine;  // of the crank angle
        float slide;         // rod 3's move along x
        glm::quat rock;      // rod 1's rotation
    };

    void FindParts();
    void TurnWheels(float degrees) const;
    Crank CrankNow() const;
    static void MoveRods(const std::array<Ref<SceneObject>, 3>& rods, const std::array<glm::vec3, 3>& rest,
                         const Crank& crank);

    float speed = 1000;  // wheel turn rate at the train's maximum speed, degrees per second
    std::array<Ref<SceneObject>, 3> lods_left;
    std::array<Ref<SceneObject>, 3> lods_right;
    std::array<Ref<SceneObject>, 4> wheels;  // wheelL1, wheelL2, wheelR1, wheelR2
    std::array<glm::vec3, 3> ll{};
    std::array<glm::vec3, 3> rr{};
    float deg = 0;  // the crank angle; falls while the train moves and is never wrapped
    bool useLod = true;
};

}  // namespace rv
