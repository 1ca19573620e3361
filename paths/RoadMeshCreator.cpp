#include "paths/RoadMeshCreator.h"

#include "engine/MeshRenderer.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "paths/RoadRibbon.h"

namespace rv {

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

void RoadMeshCreator::BuildRoadMesh() {
    if (!pathCreator) return;
    MeshRenderer& renderer = RendererWithMesh();
    AssignMaterials(renderer);
    const RoadRibbon ribbon{roadWidth, thickness, flattenSurface};
    ribbon.Build(pathCreator->Path(), GetTransform().WorldToLocal(), *renderer.mesh);
}

MeshRenderer& RoadMeshCreator::RendererWithMesh() {
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    if (!renderer) renderer = Object().AddComponent<MeshRenderer>();
    if (!renderer->mesh) renderer->mesh = std::make_shared<Mesh>();
    return *renderer;
}

void RoadMeshCreator::AssignMaterials(MeshRenderer& renderer) const {
    if (!roadMaterial || !undersideMaterial) return;
    renderer.materials = {*roadMaterial, *undersideMaterial, sideMaterial.value_or(*undersideMaterial)};
}

}  // namespace rv
