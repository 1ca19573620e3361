#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "app/render/BlobShadows.h"
#include "app/render/DrawingHandOff.h"
#include "app/render/GpuMeshCache.h"
#include "app/render/MeshPass.h"
#include "app/render/ParticlePass.h"
#include "app/render/SceneLighting.h"
#include "app/render/ShadowCasters.h"
#include "app/render/SkyGradient.h"

namespace rv {

class Camera;
class MeshRenderer;
class ParticleBurst;
class Runtime;
class ViewFrustum;

// The 3D view from the main camera: every active mesh renderer in view (of a mesh cut into
// chunks, only the chunks in view), lit and fogged and
// drawn nearest first so hidden pixels are skipped early, the sky behind what is left, blob
// shadows under the train and the obstacles, and the particle bursts.
class SceneRenderer {
public:
    void Draw(Runtime& runtime, glm::ivec2 framebufferSize);
    const GpuMeshCache& Meshes() const { return meshes_; }
    SceneLighting lighting;
    // Where the mesh pass hands its meshes to the driver part way through; by default nowhere.
    DrawingHandOff handOff;

private:
    struct Drawn {
        const MeshRenderer* renderer;
        const GpuMeshCache::GpuMesh* gpu;
        glm::mat4 model;
        float distance;  // squared, from the camera
    };

    void Gather(Runtime& runtime, const ViewFrustum& frustum, const glm::vec3& cameraPosition);

    GpuMeshCache meshes_;
    MeshPass meshPass_;
    SkyGradient sky_;
    BlobShadows shadows_;
    ParticlePass particles_;
    ShadowCasters casters_;
    std::vector<Drawn> drawn_;
    std::vector<const ParticleBurst*> bursts_;
};

}  // namespace rv
