#pragma once
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace rv {

class SceneObject;
struct ShopDefinition;
struct TrainDefinition;

// The shop's picture of a train, drawn from its own locomotive model: every solid part of the
// model seen from the train's right side (front to the right), as a flat rectangle, or as an
// ellipse where the part looks round from there (wheels, domes, lamps). Farther parts are drawn
// first, so the near side covers the far one.
class TrainIconTemplate {
public:
    static constexpr float kWidth = 300.0f;  // canvas units; the height follows the model

    struct Shape {
        glm::vec2 centre{0};  // model units, from the middle of the side view, y up
        glm::vec2 size{0};
        bool round = false;
        glm::vec4 colour{1};
    };
    struct Drawing {
        glm::vec2 size{0};  // of the whole side view, in model units
        std::vector<Shape> shapes;
    };

    // Registers "Trainicons/<name>" for every item of the shop, drawn once, here.
    static void Register(const ShopDefinition& shop, const std::map<std::string, TrainDefinition>& trains);

    // Builds the locomotive model on its own, out of the running scene, and flattens it.
    static Drawing Draw(const TrainDefinition& train);
    // The icon's widgets: a root of kWidth across with one image per shape.
    static SceneObject* Build(const Drawing& drawing);
};

}  // namespace rv
