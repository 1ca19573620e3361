#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "app/render/GpuMeshCache.h"

namespace rv {

class BlobShadows;
class MeshRenderer;
class SceneObject;

// What throws a blob shadow: each car of the train (each child of the object that carries
// its Body) and each obstacle part tagged "Obstacle", with the bounds of all its meshes in its
// own space, so a wagon on a curve gets one oval turned with it rather than one per part.
// Which caster a renderer counts towards is noted on the renderer and looked for again only
// after the scene's tree changed.
class ShadowCasters {
public:
    void Clear() { casters_.clear(); }
    // Counts a drawn mesh towards its caster, when it belongs to one; `hierarchyVersion` is
    // the draw registry's, for which the renderer's note on its caster holds.
    void Add(const MeshRenderer& renderer, uint64_t hierarchyVersion, const GpuMeshCache::GpuMesh& gpu,
             const glm::mat4& model);
    size_t Count() const { return casters_.size(); }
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
