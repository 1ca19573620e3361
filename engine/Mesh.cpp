/*
 * Replaces the mesh's vertex streams, index lists or chunk size whole, and calls MarkChanged after
 * each edit. The setters take their vectors by value and move them in, so a caller that gives its
 * vector up pays for no copy.
 */
#include "engine/Mesh.h"

#include <utility>

namespace rv {

void Mesh::SetPositions(std::vector<glm::vec3> positions) {
    positions_ = std::move(positions);
    MarkChanged();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    normals_ = std::move(normals);
    MarkChanged();
}

void Mesh::SetColours(std::vector<glm::vec4> colours) {
    colours_ = std::move(colours);
    MarkChanged();
}

void Mesh::SetUvs(std::vector<glm::vec2> uvs) {
    uvs_ = std::move(uvs);
    MarkChanged();
}

void Mesh::SetSubMeshes(std::vector<IndexList> subMeshes) {
    subMeshes_ = std::move(subMeshes);
    MarkChanged();
}

void Mesh::Clear() {
    positions_.clear();
    normals_.clear();
    colours_.clear();
    uvs_.clear();
    subMeshes_.clear();
    // A chunk size does not outlive Clear: call CutIntoChunks again after refilling.
    trianglesPerChunk_ = 0;
    MarkChanged();
}

void Mesh::CutIntoChunks(uint32_t trianglesPerChunk) {
    trianglesPerChunk_ = trianglesPerChunk;
    MarkChanged();
}

}  // namespace rv
