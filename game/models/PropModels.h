#pragma once
#include <glm/glm.hpp>

namespace rv {

class SceneObject;

// Things that stand beside the track and never move. Each stands on its parent's origin (its
// lowest point at y = 0) and looks along +z.
class PropModels {
public:
    struct BuildingShape {
        float width = 4;  // along local x
        float depth = 4;  // along local z
        int floors = 3;
        glm::vec4 colour{0.9f, 0.8f, 0.6f, 1};
    };
    static constexpr float kFloorHeight = 1.1f;

    // A platform shelter about 3 long along z: posts, roof, bench and a station sign.
    static SceneObject* StationProp(SceneObject* parent);
    // An arch over the track with a chequered banner; `span` is the clear width between its legs.
    static SceneObject* FinishArch(float span, SceneObject* parent);
    // A level-crossing sign: post, crossed boards and a red lamp.
    static SceneObject* CrossingSign(SceneObject* parent);
    // A block of flats or offices: body, a dark window band on every floor, a roof slab.
    static SceneObject* Building(const BuildingShape& shape, SceneObject* parent);
    // Variant 0 a pine (stacked cones), 1 a round tree, 2 a bush; wraps round.
    static SceneObject* Tree(int variant, SceneObject* parent);
    static SceneObject* LampPost(SceneObject* parent);
};

}  // namespace rv
