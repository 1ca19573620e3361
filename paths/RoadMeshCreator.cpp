#include "paths/RoadMeshCreator.h"

#include "engine/MeshRenderer.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "paths/PathMeshCache.h"
#include "paths/RoadRibbon.h"

namespace rv {

namespace {
// What a road's mesh is swept from besides its path, without padding: the key of its shared mesh.
struct Sweep {
    glm::mat4 worldToLocal;
    float width, thickness;
    uint32_t flattenSurface;
};
static_assert(sizeof(Sweep) == sizeof(glm::mat4) + 3 * sizeof(float));

std::shared_ptr<Mesh> Swept(const VertexPath& path, const Sweep& sweep) {
    auto mesh = std::make_shared<Mesh>();
    const RoadRibbon ribbon{sweep.width, sweep.thickness, sweep.flattenSurface != 0};
    ribbon.Build(path, sweep.worldToLocal, *mesh);
    return mesh;
}
}  // namespace

void RoadMeshCreator::InitRoadMeshCreater() {
    if (!pathCreator) return;
    JoinPathUpdates();
    BuildRoadMesh();
}

// A path edited later, in the template browser or a test, rebuilds the road by itself.
void RoadMeshCreator::Start() {
    if (pathCreator) JoinPathUpdates();
}

void RoadMeshCreator::OnDestroy() { LeavePathUpdates(); }

void RoadMeshCreator::JoinPathUpdates() {
    if (joinedPath_ == pathCreator.Get()) return;
    LeavePathUpdates();
    joinedPath_ = pathCreator;
    listenerId_ = pathCreator->JoinPathUpdated(*this, [this] { BuildRoadMesh(); });
}

void RoadMeshCreator::LeavePathUpdates() {
    if (joinedPath_) joinedPath_->LeavePathUpdated(listenerId_);
    joinedPath_ = nullptr;
}

// A level reloaded, or another road on the same path in the same place, shows the mesh swept
// before; an edited path or a moved road sweeps a new one.
void RoadMeshCreator::BuildRoadMesh() {
    if (!pathCreator) return;
    MeshRenderer& renderer = Renderer();
    AssignMaterials(renderer);
    const Sweep sweep{GetTransform().WorldToLocal(), roadWidth, thickness, flattenSurface ? 1u : 0u};
    renderer.mesh = PathMeshCache::Built(pathCreator->SharedPath(), sweep, &Swept);
}

MeshRenderer& RoadMeshCreator::Renderer() {
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    return renderer ? *renderer : *Object().AddComponent<MeshRenderer>();
}

void RoadMeshCreator::AssignMaterials(MeshRenderer& renderer) const {
    if (!roadMaterial || !undersideMaterial) return;
    renderer.materials = {*roadMaterial, *undersideMaterial, sideMaterial.value_or(*undersideMaterial)};
}

}  // namespace rv
