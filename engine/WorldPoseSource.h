#pragma once
#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rv {

// Something that gives a world pose for a number, as a sampled path does for a distance along
// it: what a transform's pose set later waits on. It must not change while a pose waits on it.
class WorldPoseSource {
public:
    struct Pose {
        glm::vec3 point;
        glm::quat rotation;
    };
    // `how` says what becomes of an `at` beyond the source's ends. `hint` is the source's note of
    // where it found the last answer, so that the next is found sooner: any value gives the same pose.
    virtual Pose PoseAt(float at, uint8_t how, size_t& hint) const = 0;

protected:
    ~WorldPoseSource() = default;
};

}  // namespace rv
