#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/Mesh.h"

namespace rv {

class SceneObject;

// The kit every model builder shares: empty nodes for grouping and for the parts that move, and
// flat-coloured parts drawing a shared mesh. Poses are local to the parent; angles are Euler
// degrees as everywhere in the game. Moving parts stay unscaled nodes so that a collider put on
// them keeps the size it is given.
class Models {
public:
    static SceneObject* Group(const std::string& name, SceneObject* parent, const glm::vec3& position = glm::vec3(0),
                              const glm::vec3& eulerDegrees = glm::vec3(0));
    static SceneObject* Part(const std::string& name, SceneObject* parent, std::shared_ptr<Mesh> mesh,
                             const glm::vec4& colour, const glm::vec3& position = glm::vec3(0),
                             const glm::vec3& eulerDegrees = glm::vec3(0));
    // A bar along local +x from the parent's origin, in alternating colours: gate arms, turnstiles.
    static void StripedBar(SceneObject* parent, float length, float thickness, int stripes, const glm::vec4& first,
                           const glm::vec4& second, float startX = 0);

    // `amount` 0 keeps the colour, 1 makes it black; alpha is kept.
    static glm::vec4 Darker(const glm::vec4& colour, float amount);
    static glm::vec4 Hex(unsigned rgb);
};

}  // namespace rv
