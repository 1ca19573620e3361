#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "app/render/GpuMeshCache.h"

namespace rv {

class BlobShadows;
class SceneObject;

// What throws a blob shadow: each car of the train (each child of the object that carries
// its Body) and each obstacle part tagged "Obstacle", with the bounds of all its meshes in its
// own space, so a wagon on a curve gets one oval turned with it rather than one per part.
class ShadowCasters {
public:
    void Clear() { casters_.clear(); }
    // Counts a drawn mesh towards its caster, when it belongs to one.
    void Add(const SceneObject& object, const GpuMeshCache::GpuMesh& gpu, const glm::mat4& model);
    // One oval per caster on the ground the train runs on.
    void AddBlobs(BlobShadows& shadows) const;

private:
    struct Caster {
        const SceneObject* key;
        glm::mat4 world, toLocal;
        glm::vec3 min, max;  // in the caster's own space
        bool runsOnGround;   // a car of the train: its lowest point is the ground
    };
    static const SceneObject* CasterOf(const SceneObject& object, bool& runsOnGround);
    Caster& Find(const SceneObject& key, bool runsOnGround);
    float GroundHeight() const;

    std::vector<Caster> casters_;
};

}  // namespace rv
