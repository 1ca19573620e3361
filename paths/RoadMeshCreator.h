#pragma once
#include <memory>
#include <optional>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Ref.h"
#include "paths/PathCreator.h"

namespace rv {

class MeshRenderer;

// Builds the visible track (or a platform) along a path: a slab of `roadWidth` by `thickness`
// swept along the path's sampled vertices, drawn by a MeshRenderer on this object. It builds
// once when the level asks (InitRoadMeshCreater) and again whenever its path says it changed.
class RoadMeshCreator : public Component {
public:
    Ref<PathCreator> pathCreator;
    float roadWidth = 1.0f;
    float thickness = 0.15f;
    bool flattenSurface = false;
    std::optional<Material> roadMaterial;
    std::optional<Material> undersideMaterial;
    // The sides take the underside's material unless they have their own.
    std::optional<Material> sideMaterial;

    // Builds at once, before anything waits for an edit of the path: makes sure this object has
    // a MeshRenderer, gives it road, underside and side materials when the road and underside
    // ones are set, and gives it the mesh swept along the path: shared with every road swept the
    // same way on the same path (PathMeshCache), so never edited in place. Without a path it does
    // nothing.
    void InitRoadMeshCreater();

    void Start() override;
    void OnDestroy() override;

private:
    void JoinPathUpdates();
    void LeavePathUpdates();
    void BuildRoadMesh();
    MeshRenderer& Renderer();
    void AssignMaterials(MeshRenderer& renderer) const;

    Ref<PathCreator> joinedPath_;
    PathCreator::ListenerId listenerId_ = 0;
};

}  // namespace rv
