#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Mesh.h"

namespace rv {

// Draws a mesh at its object's transform: sub-mesh i with materials[i]. A sub-mesh beyond the
// material list takes the last material, so one material is enough for a single-colour mesh.
class MeshRenderer final : public Component {
public:
    MeshRenderer() { RunsNoFrameHooks(); }
    explicit MeshRenderer(std::shared_ptr<Mesh> mesh, std::vector<Material> materials = {})
        : mesh(std::move(mesh)), materials(std::move(materials)) {
        RunsNoFrameHooks();
    }

    std::shared_ptr<Mesh> mesh;
    std::vector<Material> materials;
    bool visible = true;

    // A front end's note on this renderer, worked out from where its object sits in the tree
    // (the object its shadow counts towards, and how), good while the draw registry's
    // HierarchyVersion is `version`.
    struct PlaceNote {
        uint64_t version = 0;
        const SceneObject* object = nullptr;
        bool flag = false;
    };
    mutable PlaceNote placeNote;
    // A front end's note on where it keeps `mesh` uploaded, so that a frame finds it without
    // looking the mesh up; the front end's own `epoch` says whether the note still holds.
    struct UploadNote {
        uint64_t epoch = 0;
        const Mesh* mesh = nullptr;
        void* uploaded = nullptr;
    };
    mutable UploadNote uploadNote;

    // The material sub-mesh `subMesh` is drawn with, or null when the list is empty.
    const Material* MaterialFor(int subMesh) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace rv
