// The lit pass drawing a mesh cut into chunks: what is left out must be what the camera could
// not see, so the picture stays the same pixel for pixel while fewer triangles are drawn.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "app/render/GpuMeshCache.h"
#include "app/render/MeshPass.h"
#include "app/render/ViewFrustum.h"
#include "engine/MeshRenderer.h"
#include "tests/app/render/GlContext.h"

namespace rv {
namespace {

constexpr int kSide = 96;

// A road-like strip 2 wide along +z from 0 to `length`, one quad a unit, facing up.
std::shared_ptr<Mesh> StripAlongZ(int length) {
    std::vector<glm::vec3> positions;
    Mesh::IndexList indices;
    for (int z = 0; z <= length; ++z) {
        positions.push_back({-1, 0, float(z)});
        positions.push_back({1, 0, float(z)});
    }
    for (uint32_t i = 0; i < uint32_t(length); ++i)
        indices.insert(indices.end(), {2 * i, 2 * i + 2, 2 * i + 3, 2 * i, 2 * i + 3, 2 * i + 1});
    auto mesh = std::make_shared<Mesh>();
    mesh->SetPositions(std::move(positions));
    mesh->SetNormals(std::vector<glm::vec3>(mesh->Positions().size(), glm::vec3(0, 1, 0)));
    mesh->SetSubMeshes({indices});
    return mesh;
}

struct Shot {
    std::vector<unsigned char> pixels;
    unsigned triangles;
};

TEST(MeshPass, ChunksOutOfViewAreLeftOutAndThePictureStaysTheSame) {
    test::GlContext gl{{kSide, kSide}};
    ASSERT_TRUE(gl.Ready()) << "needs a display with OpenGL ES 3.0: run under xvfb-run";
    GpuMeshCache cache;
    MeshPass pass;
    MeshRenderer renderer(StripAlongZ(100), {Material{"strip", {1, 0.2f, 0.2f, 1}, ""}});
    // Moved and doubled, so chunks tested in the mesh's own space would miss: the strip runs
    // from z = -50 to 150, and the camera stands over z = -40 looking ahead, seeing 60 units.
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1), {0, 0, -50}), glm::vec3(2));
    const glm::vec3 eye{0, 4, -40};
    const glm::mat4 viewProjection = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.1f, 60.0f) *
                                     glm::lookAtLH(eye, eye + glm::vec3(0, -0.3f, 1), glm::vec3(0, 1, 0));
    const ViewFrustum frustum(viewProjection);
    auto shoot = [&] {
        gl.Clear();
        pass.Begin(viewProjection, eye, SceneLighting{}, glm::vec3(0.5f));
        pass.Draw(renderer, cache.Get(renderer.mesh), model, frustum);
        return Shot{gl.Pixels(), pass.TrianglesDrawn()};
    };

    const Shot whole = shoot();
    renderer.mesh->CutIntoChunks(8);
    const Shot chunked = shoot();
    EXPECT_EQ(whole.triangles, 200u);
    EXPECT_LT(chunked.triangles, whole.triangles / 2) << "behind the camera and past its far plane";
    EXPECT_GT(chunked.triangles, 0u);
    const auto lit = std::count_if(whole.pixels.begin(), whole.pixels.end(), [](unsigned char v) { return v > 0; });
    ASSERT_GT(lit, kSide * kSide / 4) << "the strip must fill a good part of the view";
    EXPECT_TRUE(chunked.pixels == whole.pixels) << "a chunk in view was left out";
}

}  // namespace
}  // namespace rv
