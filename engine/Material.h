#pragma once
#include <string>

#include <glm/glm.hpp>

namespace rv {

// How one sub-mesh is drawn: a tint, and optionally a named texture or procedural pattern that
// the renderer looks up (empty: plain colour).
struct Material {
    std::string name;
    glm::vec4 colour{1.0f};
    std::string texture;

    bool HasTexture() const { return !texture.empty(); }
};

}  // namespace rv
