/*
 * Keeps the renderer in the draw registry while it is enabled, and picks materials by clamped
 * index.
 */
#include "engine/MeshRenderer.h"

#include <algorithm>

#include "engine/Runtime.h"

namespace rv {

void MeshRenderer::OnEnable() { GetRuntime().Drawing().Add(*this); }
void MeshRenderer::OnDisable() { GetRuntime().Drawing().Remove(*this); }

const Material* MeshRenderer::MaterialFor(int subMesh) const {
    if (materials.empty()) return nullptr;
    // With two materials, sub-mesh 5 takes index 1.
    const size_t index = std::min(static_cast<size_t>(std::max(subMesh, 0)), materials.size() - 1);
    return &materials[index];
}

}  // namespace rv
