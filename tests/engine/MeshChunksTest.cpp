// Cutting a long mesh into chunks that the renderer can leave out one by one.
#include <gtest/gtest.h>

#include "engine/Mesh.h"
#include "tests/support/MeshChunks.h"

namespace rv {
namespace {

// A flat strip of `quads` unit squares along +x, two triangles each, written in order along it.
Mesh Strip(int quads) {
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
    const unsigned before = mesh.Version();
    mesh.CutIntoChunks(6);
    EXPECT_GT(mesh.Version(), before) << "the renderer must upload the cut";
    ASSERT_EQ(mesh.Chunks().size(), 8u) << "6 + 6 + 6 + 2 triangles, twice";
    test::ExpectChunksCoverTheMesh(mesh, glm::length(glm::vec3(3, 0, 1)) + 1e-5f);
    const Mesh::Chunk& last = mesh.Chunks()[3];
    EXPECT_EQ(last.indexCount, 6u);
    EXPECT_EQ(last.boundsMin, glm::vec3(9, 0, 0));
    EXPECT_EQ(last.boundsMax, glm::vec3(10, 0, 1));
    EXPECT_EQ(mesh.Chunks()[4].subMesh, 1);
}

TEST(MeshChunks, AnEditOfTheVerticesOrSubMeshesUncutsTheMesh) {
    const struct {
        const char* edit;
        void (*apply)(Mesh&);
    } cases[] = {
        {"positions", [](Mesh& m) { m.SetPositions(m.Positions()); }},
        {"sub-meshes", [](Mesh& m) { m.SetSubMeshes(m.SubMeshes()); }},
        {"clear", [](Mesh& m) { m.Clear(); }},
    };
    for (const auto& c : cases) {
        Mesh mesh = Strip(4);
        mesh.CutIntoChunks(2);
        ASSERT_FALSE(mesh.Chunks().empty());
        c.apply(mesh);
        EXPECT_TRUE(mesh.Chunks().empty()) << "stale chunks after an edit of the " << c.edit;
    }
}

TEST(MeshChunks, ABrokenIndexDoesNotStretchOrBreakItsChunksBox) {
    Mesh mesh = Strip(2);
    Mesh::IndexList broken = mesh.SubMesh(0);
    broken[4] = 1000;
    mesh.SetSubMeshes({broken});
    mesh.CutIntoChunks(1);
    ASSERT_EQ(mesh.Chunks().size(), 4u);
    EXPECT_EQ(mesh.Chunks()[1].boundsMin, glm::vec3(0, 0, 0));
    EXPECT_EQ(mesh.Chunks()[1].boundsMax, glm::vec3(1, 0, 0)) << "only the two good corners";
}

}  // namespace
}  // namespace rv
