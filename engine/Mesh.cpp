#include "engine/Mesh.h"

#include <algorithm>
#include <utility>

namespace rv {

void Mesh::SetPositions(std::vector<glm::vec3> positions) {
    positions_ = std::move(positions);
    Uncut();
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
    Uncut();
}

void Mesh::Clear() {
    positions_.clear();
    normals_.clear();
    colours_.clear();
    uvs_.clear();
    subMeshes_.clear();
    Uncut();
}

void Mesh::CutIntoChunks(uint32_t trianglesPerChunk) {
    chunks_.clear();
    const uint32_t indicesPerChunk = 3 * std::max(trianglesPerChunk, 1u);
    size_t count = 0;
    for (const IndexList& indices : subMeshes_) count += (indices.size() + indicesPerChunk - 1) / indicesPerChunk;
    chunks_.reserve(count);
    const auto vertexCount = static_cast<uint32_t>(positions_.size());
    for (size_t s = 0; s < subMeshes_.size(); ++s) {
        const IndexList& indices = subMeshes_[s];
        for (size_t first = 0; first < indices.size(); first += indicesPerChunk) {
            const size_t end = std::min(first + indicesPerChunk, indices.size());
            Chunk chunk{static_cast<int>(s), static_cast<uint32_t>(first), static_cast<uint32_t>(end - first)};
            bool bounded = false;
            for (size_t i = first; i < end; ++i) {
                if (indices[i] >= vertexCount) continue;  // a broken index is never drawn
                const glm::vec3& p = positions_[indices[i]];
                chunk.boundsMin = bounded ? glm::min(chunk.boundsMin, p) : p;
                chunk.boundsMax = bounded ? glm::max(chunk.boundsMax, p) : p;
                bounded = true;
            }
            chunks_.push_back(chunk);
        }
    }
    MarkChanged();
}

}  // namespace rv
