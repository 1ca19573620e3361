#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/Mesh.h"

namespace rv {

// Builders for the simple solids that stand in for props, obstacles and trains: each centred on
// the origin, y up, one sub-mesh, normals pointing out of the solid, front faces outside.
// Round shapes take how many slices go around (at least 3) and, for the sphere, how many bands
// from pole to pole (at least 2).
class MeshShapes {
public:
    static std::shared_ptr<Mesh> Box(const glm::vec3& size);
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int slices = 24);
    static std::shared_ptr<Mesh> Sphere(float radius, int slices = 24, int bands = 16);
    // Base disc at y = -height / 2, tip at y = +height / 2.
    static std::shared_ptr<Mesh> Cone(float radius, float height, int slices = 24);
};

}  // namespace rv
