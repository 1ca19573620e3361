#pragma once
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/Mesh.h"
#include "engine/MeshChunks.h"

namespace rv::test {

inline std::vector<MeshChunks::Chunk> ChunksOf(const Mesh& mesh) {
    std::vector<MeshChunks::Chunk> chunks;
    MeshChunks::Find(mesh, chunks);
    return chunks;
}

// Checks what the renderer relies on when it draws only some chunks of a mesh: every sub-mesh
// is covered by its chunks in order, each index once, each chunk's box holds every vertex its
// triangles use, and no box is longer corner to corner than `longestChunk` (a chunk laid along a
// path stays a short stretch of it).
inline void ExpectChunksCoverTheMesh(const Mesh& mesh, float longestChunk) {
    const std::vector<MeshChunks::Chunk> chunks = ChunksOf(mesh);
    ASSERT_FALSE(chunks.empty()) << "the mesh is not cut into chunks";
    size_t chunk = 0;
    for (int subMesh = 0; subMesh < mesh.SubMeshCount(); ++subMesh) {
        const Mesh::IndexList& indices = mesh.SubMesh(subMesh);
        uint32_t covered = 0;
        for (; chunk < chunks.size() && chunks[chunk].subMesh == subMesh; ++chunk) {
            const MeshChunks::Chunk& c = chunks[chunk];
            EXPECT_EQ(c.firstIndex, covered) << "sub-mesh " << subMesh << " chunk " << chunk;
            EXPECT_EQ(c.indexCount % 3, 0u) << "a chunk ends inside a triangle";
            EXPECT_LE(glm::length(c.boundsMax - c.boundsMin), longestChunk) << "chunk " << chunk;
            for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount && i < indices.size(); ++i) {
                const glm::vec3& p = mesh.Positions().at(indices[i]);
                EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, c.boundsMin)) &&
                            glm::all(glm::lessThanEqual(p, c.boundsMax)))
                    << "index " << i << " of sub-mesh " << subMesh << " lies outside chunk " << chunk;
            }
            covered += c.indexCount;
        }
        EXPECT_EQ(covered, indices.size()) << "sub-mesh " << subMesh << " is not covered by its chunks";
    }
    EXPECT_EQ(chunk, chunks.size()) << "chunks out of sub-mesh order";
}

}  // namespace rv::test
