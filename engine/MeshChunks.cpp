/*
 * Splits each sub-mesh's index list into runs of a fixed length and measures the axis-aligned box
 * round the vertices each run uses.
 */
#include "engine/MeshChunks.h"

#include <algorithm>
#include <limits>

#include "engine/Mesh.h"

namespace rv {

void MeshChunks::Find(const Mesh& mesh, std::vector<Chunk>& chunks) {
    chunks.clear();
    if (mesh.TrianglesPerChunk() == 0) return;
    const size_t indicesPerChunk = 3 * size_t(mesh.TrianglesPerChunk());
    const auto& positions = mesh.Positions();
    const size_t vertexCount = positions.size();
    constexpr float kFar = std::numeric_limits<float>::max();
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const Mesh::IndexList& indices = mesh.SubMesh(s);
        for (size_t first = 0; first < indices.size(); first += indicesPerChunk) {
            // The last run takes what is left: at 100 triangles a chunk, 750 indices give runs of
            // 300, 300 and 150.
            const size_t end = std::min(first + indicesPerChunk, indices.size());
            // Starts inside out, so the first valid vertex sets both corners; a box still inside
            // out afterwards met no valid index.
            glm::vec3 low(kFar), high(-kFar);
            for (size_t i = first; i < end; ++i) {
                if (indices[i] >= vertexCount) continue;
                low = glm::min(low, positions[indices[i]]);
                high = glm::max(high, positions[indices[i]]);
            }
            if (low.x > high.x) low = high = glm::vec3(0);  // nothing but broken indices
            chunks.push_back({s, uint32_t(first), uint32_t(end - first), low, high});
        }
    }
}

}  // namespace rv
