#pragma once
#include <glm/glm.hpp>

#include "engine/Mesh.h"
#include "paths/VertexPath.h"

namespace rv {

// The cross-section a road or platform is swept with: a flat slab `width` across and
// `thickness` deep, its top on the path. Sweeping it along a vertex path gives a mesh of three
// sub-meshes, in this order: the road surface, the underside, the two sides. Every sub-mesh has
// its own vertices so edges stay sharp; u runs across a face (0 to 1), v along the path in
// path distance, so a texture repeats once per unit of track whatever the vertex spacing.
// The mesh comes cut into chunks along the path, for the renderer to skip what is out of view.
//
// The slab's sideways direction is always level. Its up is the path's own up, tilted with the
// slope, unless `flattenSurface` keeps it on world up so a climbing road does not lean.
class RoadRibbon {
public:
    static constexpr int kRoadSurface = 0, kUnderside = 1, kSides = 2;
    static constexpr int kVerticesPerPathVertex = 8;

    float width = 1.0f;
    float thickness = 0.15f;
    bool flattenSurface = false;

    // Positions and normals are written in the space `worldToLocal` leads to: the space of the
    // object that draws the mesh.
    void Build(const VertexPath& path, const glm::mat4& worldToLocal, Mesh& mesh) const;
};

}  // namespace rv
