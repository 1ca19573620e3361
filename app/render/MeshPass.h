#pragma once
#include <glm/glm.hpp>

#include "app/render/GlShader.h"
#include "app/render/GpuMeshCache.h"
#include "app/render/SceneLighting.h"

namespace rv {

class MeshRenderer;
class ViewFrustum;

// The lit, fogged pass over the scene's meshes: per-vertex colour times the material tint,
// a wrapped sun term for soft light and a sky-to-ground ambient for the flat hyper-casual look.
class MeshPass {
public:
    MeshPass();
    void Begin(const glm::mat4& viewProjection, const glm::vec3& cameraPosition, const SceneLighting& lighting,
               const glm::vec3& fogColour);
    // Draws every sub-mesh with its material; of a sub-mesh cut into chunks only the chunks
    // that may show, neighbours in one call.
    void Draw(const MeshRenderer& renderer, const GpuMeshCache::GpuMesh& gpu, const glm::mat4& model,
              const ViewFrustum& frustum);
    // Since Begin: what the view cost in triangles.
    unsigned TrianglesDrawn() const { return trianglesDrawn_; }

private:
    void DrawIndices(GLsizei first, GLsizei count);
    void DrawChunksInView(const GpuMeshCache::GpuMesh& gpu, const GpuMeshCache::Range& range, const glm::mat4& model,
                          const ViewFrustum& frustum);

    GlShader shader_;
    GLint viewProjection_, model_, normalMatrix_, tint_, towardsSun_, sunColour_, skyAmbient_, groundAmbient_,
        cameraPosition_, fogColour_, fogRange_;
    unsigned trianglesDrawn_ = 0;
};

}  // namespace rv
