/*
 * Builds the ready-made shapes and checks their geometry from the raw vertex and index arrays. One
 * parameterised test takes a builder for each shape and tests its winding and normals against the
 * origin, which works because the shapes are convex and centred there. A second test measures the
 * shapes' extents, and a last one follows a mesh's version and counts through edits and a clear.
 */
#include "engine/MeshShapes.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace rv {
namespace {

// Holds a builder, not a finished mesh, so the shape is made inside the running test. The name
// becomes the end of the test's name.
struct ShapeCase {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> build;
};

class MeshShapesTest : public ::testing::TestWithParam<ShapeCase> {};

// Every shape is convex and centred on the origin, so "outward" means away from the origin, for
// the vertex normals and for the winding of every triangle alike.
TEST_P(MeshShapesTest, NormalsAndWindingPointOutward) {
    const std::shared_ptr<Mesh> mesh = GetParam().build();
    // These are assertions that stop the test, because the loop below indexes all three corners of
    // a triangle, and the normals by position index, without further checks.
    ASSERT_EQ(mesh->SubMeshCount(), 1);
    ASSERT_EQ(mesh->Normals().size(), mesh->Positions().size());
    ASSERT_EQ(mesh->Uvs().size(), mesh->Positions().size());
    const Mesh::IndexList& indices = mesh->SubMesh(0);
    ASSERT_GT(indices.size(), 0u);
    ASSERT_EQ(indices.size() % 3, 0u);
    for (size_t i = 0; i < indices.size(); i += 3) {
        const glm::vec3 a = mesh->Positions()[indices[i]], b = mesh->Positions()[indices[i + 1]],
                        c = mesh->Positions()[indices[i + 2]];
        const glm::vec3 centroid = (a + b + c) / 3.0f;
        // The cross product points to the side from which a, b, c run anticlockwise. Swapping two
        // corners flips its sign, and a triangle with no area gives 0, which fails as well.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), centroid), 0.0f) << "triangle " << i / 3 << " faces inward";
        for (size_t k = 0; k < 3; ++k) {
            const glm::vec3 normal = mesh->Normals()[indices[i + k]];
            EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f);
            EXPECT_GT(glm::dot(normal, mesh->Positions()[indices[i + k]]), 0.0f) << "vertex " << indices[i + k];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshShapesTest,
                         ::testing::Values(ShapeCase{"Box",
                                                     [] {
                                                         return MeshShapes::Box({1, 2, 3});
                                                     }},
                                           ShapeCase{"Cylinder", [] { return MeshShapes::Cylinder(0.5f, 2, 12); }},
                                           ShapeCase{"Sphere", [] { return MeshShapes::Sphere(1.5f, 12, 8); }},
                                           ShapeCase{"Cone", [] { return MeshShapes::Cone(1, 2, 12); }}),
                         [](const auto& info) { return info.param.name; });

TEST(MeshShapesExtentTest, ShapesFillTheirSize) {
    auto extent = [](const Mesh& mesh) {
        // Starts inside out, so the first vertex replaces both corners.
        glm::vec3 lowest(1e9f), highest(-1e9f);
        for (const glm::vec3& p : mesh.Positions()) lowest = glm::min(lowest, p), highest = glm::max(highest, p);
        return highest - lowest;
    };
    const glm::vec3 box = extent(*MeshShapes::Box({1, 2, 3}));
    const glm::vec3 cone = extent(*MeshShapes::Cone(1, 2, 16));
    const glm::vec3 sphere = extent(*MeshShapes::Sphere(1.5f, 16, 8));
    EXPECT_NEAR(box.x, 1, 1e-6f);
    EXPECT_NEAR(box.y, 2, 1e-6f);
    EXPECT_NEAR(box.z, 3, 1e-6f);
    // Radius 1 and height 2 make the cone 2 wide and 2 high.
    EXPECT_NEAR(cone.y, 2, 1e-6f);
    EXPECT_NEAR(cone.x, 2, 1e-6f);
    EXPECT_NEAR(sphere.y, 3, 1e-5f);
    EXPECT_EQ(MeshShapes::Box({1, 1, 1})->VertexCount(), 24);  // four corners a face keep the edges sharp
}

TEST(MeshTest, EveryEditRaisesTheVersion) {
    Mesh mesh;
    const unsigned fresh = mesh.Version();
    // The versions are read between the edits, so an edit that left the number alone cannot hide
    // behind the other one.
    mesh.SetPositions({{0, 0, 0}});
    const unsigned afterPositions = mesh.Version();
    mesh.SetSubMeshes({{0, 0, 0}});
    EXPECT_GT(afterPositions, fresh);
    EXPECT_GT(mesh.Version(), afterPositions);
    EXPECT_EQ(mesh.SubMeshCount(), 1);
    mesh.Clear();
    EXPECT_EQ(mesh.VertexCount(), 0);
    EXPECT_EQ(mesh.SubMeshCount(), 0);
}

}  // namespace
}  // namespace rv
