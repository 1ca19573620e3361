#pragma once
#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "engine/Mesh.h"

namespace rv {

// The solids every model is made of, built once per size and shared by every object that shows
// them: a level lines its track with dozens of the same lamp, tree and passenger, and the renderer
// uploads each mesh only once. Sizes are kept to the millimetre, so builders that draw sizes at
// random should round them to a few steps to keep the cache small.
class MeshCache {
public:
    static std::shared_ptr<Mesh> Box(const glm::vec3& size);
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int slices = 12);
    static std::shared_ptr<Mesh> Sphere(float radius, int slices = 10, int bands = 6);
    static std::shared_ptr<Mesh> Cone(float radius, float height, int slices = 10);

    static size_t Count();

private:
    using Key = std::array<int, 6>;
    // Builds the mesh only when the key is new; `build` is a plain callable so that a lookup, which
    // is what nearly every call is, costs no allocation.
    template <class Build>
    static std::shared_ptr<Mesh> Find(const Key& key, const Build& build);
    static int Millimetres(float units);
};

}  // namespace rv
