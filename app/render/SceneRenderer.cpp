#include "app/render/SceneRenderer.h"

#include <algorithm>

#include "app/render/ViewFrustum.h"

#include "engine/Camera.h"
#include "engine/DrawRegistry.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleBurst.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace rv {

namespace {
// A level has a thousand or more renderers, each with its mesh and its object's transform
// somewhere else on the heap: read in turn, the walk waits on memory for nearly every one.
// Asking for a renderer's own lines eight renderers before it is read and, once they have
// come, for its mesh, its mesh's upload and its transform four before, lets the waits overlap.
constexpr size_t kRenderersAhead = 4;  // of 0, 2, 4, 6, 8, 16, 32 ahead, 4 was quickest on level 30

void PrefetchRenderer(const MeshRenderer& renderer) {
    __builtin_prefetch(&renderer);
    __builtin_prefetch(&renderer.visible);
    __builtin_prefetch(&renderer.uploadNote);
}

void PrefetchMeshAndTransform(const MeshRenderer& renderer) {
    __builtin_prefetch(renderer.mesh.get());
    __builtin_prefetch(renderer.uploadNote.uploaded);
    renderer.Object().GetTransform().PrefetchWorld();
}
}  // namespace

void SceneRenderer::Draw(Runtime& runtime, glm::ivec2 framebufferSize) {
    glViewport(0, 0, framebufferSize.x, framebufferSize.y);
    const Camera* camera = Camera::Main();
    const glm::vec4 bottom = camera ? camera->backgroundBottom : glm::vec4(0.85f, 0.93f, 1.0f, 1.0f);
    glClearColor(bottom.x, bottom.y, bottom.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera || framebufferSize.x <= 0 || framebufferSize.y <= 0) return;

    const float aspect = float(framebufferSize.x) / float(framebufferSize.y);
    const glm::mat4 view = camera->ViewMatrix();
    const glm::mat4 projection = camera->ProjectionMatrix(aspect);
    const glm::mat4 viewProjection = projection * view;
    const glm::vec3 cameraPosition = camera->GetTransform().Position();

    const ViewFrustum frustum(viewProjection);
    Gather(runtime, frustum, cameraPosition);
    std::sort(drawn_.begin(), drawn_.end(), [](const Drawn& a, const Drawn& b) { return a.distance < b.distance; });
    meshPass_.Begin(viewProjection, cameraPosition, lighting, glm::vec3(bottom));
    for (size_t i = 0; i < drawn_.size(); ++i) {
        const Drawn& d = drawn_[i];
        meshPass_.Draw(*d.renderer, *d.gpu, d.model, frustum);
        if (handOff.After(i + 1, drawn_.size())) glFlush();
    }
    sky_.Draw(glm::inverse(projection * glm::mat4(glm::mat3(view))), camera->backgroundTop, bottom);

    shadows_.Clear();
    casters_.AddBlobs(shadows_);
    shadows_.Draw(viewProjection, lighting.shadowStrength);

    particles_.Clear();
    const glm::vec3 right = camera->GetTransform().Right(), up = camera->GetTransform().Up();
    for (const ParticleBurst* burst : bursts_) particles_.Add(*burst, right, up);
    particles_.Draw(viewProjection);
    meshes_.ForgetReleased();
}

void SceneRenderer::Gather(Runtime& runtime, const ViewFrustum& frustum, const glm::vec3& cameraPosition) {
    drawn_.clear();
    bursts_.clear();
    casters_.Clear();
    // The registry holds the enabled renderers of active objects, in scene order.
    DrawRegistry& drawing = runtime.Drawing();
    const std::vector<MeshRenderer*>& renderers = drawing.MeshRenderers();
    for (size_t i = 0; i < renderers.size(); ++i) {
        if (i + 2 * kRenderersAhead < renderers.size()) PrefetchRenderer(*renderers[i + 2 * kRenderersAhead]);
        if (i + kRenderersAhead < renderers.size()) PrefetchMeshAndTransform(*renderers[i + kRenderersAhead]);
        const MeshRenderer* renderer = renderers[i];
        if (!renderer->visible || !renderer->mesh || renderer->mesh->VertexCount() == 0) continue;
        const SceneObject& object = renderer->Object();
        const GpuMeshCache::GpuMesh& gpu = meshes_.Get(*renderer);
        const glm::mat4& model = object.GetTransform().LocalToWorld();
        casters_.Add(*renderer, drawing.HierarchyVersion(), gpu,
                     model);  // a caster's oval may show when the part does not
        const glm::vec3 centre = model * glm::vec4(0.5f * (gpu.boundsMin + gpu.boundsMax), 1.0f);
        const float radius = 0.5f * glm::length(gpu.boundsMax - gpu.boundsMin) * ViewFrustum::LargestScale(model);
        if (!frustum.MayShowSphere(centre, radius)) continue;
        const glm::vec3 toCamera = centre - cameraPosition;
        drawn_.push_back({renderer, &gpu, model, glm::dot(toCamera, toCamera)});
    }
    for (const ParticleBurst* burst : drawing.Bursts())
        if (burst->LiveCount() > 0) bursts_.push_back(burst);
}

}  // namespace rv
