// Cutting a long mesh into chunks that the renderer can leave out one by one.
#include "engine/MeshChunks.h"

#include <gtest/gtest.h>

#include "engine/Mesh.h"
#include "tests/support/MeshChunks.h"

namespace rv {
namespace {

// A flat strip of `quads` unit squares along +x, two triangles each, written in order along it.
Mesh Strip(int quads) {
    // Column i holds vertex 2i at z = 0 and vertex 2i + 1 at z = 1. Neighbouring squares share a
    // column, so there is one column more than there are squares.
    std::vector<glm::vec3> positions;
    Mesh::IndexList indices;
    for (int i = 0; i <= quads; ++i) {
        positions.push_back({float(i), 0, 0});
        positions.push_back({float(i), 0, 1});
    }
    for (uint32_t i = 0; i < uint32_t(quads); ++i)
        indices.insert(indices.end(), {2 * i, 2 * i + 1, 2 * i + 3, 2 * i, 2 * i + 3, 2 * i + 2});
    Mesh mesh;
    mesh.SetPositions(std::move(positions));
    mesh.SetSubMeshes({indices, indices});
    return mesh;
}

TEST(MeshChunks, EachSubMeshIsCutInOrderIntoShortStretchesWithTheirBoxes) {
    Mesh mesh = Strip(10);  // 20 triangles a sub-mesh
    EXPECT_TRUE(test::ChunksOf(mesh).empty()) << "drawn whole until cut";
    const unsigned before = mesh.Version();
    mesh.CutIntoChunks(6);
    EXPECT_GT(mesh.Version(), before) << "the renderer must upload the cut";
    const std::vector<MeshChunks::Chunk> chunks = test::ChunksOf(mesh);
    ASSERT_EQ(chunks.size(), 8u) << "6 + 6 + 6 + 2 triangles, twice";
    // Six triangles are three squares, so the length passed is the diagonal of a 3 by 1 patch,
    // with a little extra for rounding.
    test::ExpectChunksCoverTheMesh(mesh, glm::length(glm::vec3(3, 0, 1)) + 1e-5f);
    // Chunk 3 closes the first sub-mesh with its last 2 triangles: 6 indices, the square from x =
    // 9 to 10.
    EXPECT_EQ(chunks[3].indexCount, 6u);
    EXPECT_EQ(chunks[3].boundsMin, glm::vec3(9, 0, 0));
    EXPECT_EQ(chunks[3].boundsMax, glm::vec3(10, 0, 1));
    EXPECT_EQ(chunks[4].subMesh, 1);

    // Clear has to drop the cut too: the new strip has 8 triangles a sub-mesh, and ranges cut for
    // 20 would run past its indices.
    mesh.Clear();
    const Mesh fresh = Strip(4);
    mesh.SetPositions(fresh.Positions());
    mesh.SetSubMeshes(fresh.SubMeshes());
    EXPECT_TRUE(test::ChunksOf(mesh).empty()) << "a cleared mesh is drawn whole again";
}

TEST(MeshChunks, BrokenIndicesDoNotStretchOrBreakAChunksBox) {
    Mesh mesh = Strip(2);
    Mesh::IndexList broken = mesh.SubMesh(0);
    // The strip has 6 vertices, so 1000 is out of range. Triangle 1 becomes 0, 1000, 2, which
    // leaves the corners (0, 0, 0) and (1, 0, 0).
    broken[4] = 1000;
    for (size_t i = 6; i < 9; ++i) broken[i] = 2000;  // the third triangle is all broken
    mesh.SetSubMeshes({broken});
    mesh.CutIntoChunks(1);
    const std::vector<MeshChunks::Chunk> chunks = test::ChunksOf(mesh);
    ASSERT_EQ(chunks.size(), 4u);
    EXPECT_EQ(chunks[1].boundsMin, glm::vec3(0, 0, 0));
    EXPECT_EQ(chunks[1].boundsMax, glm::vec3(1, 0, 0)) << "only the two good corners";
    EXPECT_EQ(chunks[2].boundsMin, glm::vec3(0));
    EXPECT_EQ(chunks[2].boundsMax, glm::vec3(0)) << "an empty box, not an inside-out one";
}

}  // namespace
}  // namespace rv
