#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace rv {

struct TrainDefinition;

// A train's locomotive model flattened to its side view: every solid part of the model seen from
// the train's right side (front to the right), as a flat rectangle, or as an ellipse where the
// part looks round from there (wheels, domes, lamps). Farther parts come first, so that drawn in
// order the near side covers the far one. The shop draws its train icons from it.
class TrainSideView {
public:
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

    // Builds the locomotive model on its own, out of the running scene, and flattens it.
    static Drawing Draw(const TrainDefinition& train);
};

}  // namespace rv
