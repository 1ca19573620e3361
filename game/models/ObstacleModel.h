#pragma once
#include <glm/glm.hpp>

namespace rv {

class SceneObject;

// One obstacle's model as the level builder needs it: the root to place at the crossing, and the
// moving parts with the box a collider on each should have, in that part's own axes. The moving
// parts are unscaled, so a collider put on them keeps exactly that size.
struct ObstacleModel {
    struct MovingPart {
        SceneObject* object = nullptr;
        glm::vec3 colliderCentre{0};
        glm::vec3 colliderSize{0};
    };

    SceneObject* root = nullptr;
    MovingPart obj1;
    MovingPart obj2;  // the double block's second half; empty for the other kinds
};

}  // namespace rv
