#include <gtest/gtest.h>

#include "app/render/GpuMeshCache.h"
#include "engine/MeshShapes.h"
#include "tests/app/render/GlContext.h"

namespace rv {
namespace {

TEST(GpuMeshCache, AMeshIsUploadedOnceAgainOnlyAfterAnEditAndFreedWhenDropped) {
    test::GlContext gl{{16, 16}};
    ASSERT_TRUE(gl.Ready()) << "needs a display with OpenGL ES 3.0: run under xvfb-run";
    GpuMeshCache cache;
    std::shared_ptr<Mesh> box = MeshShapes::Box({1, 2, 3}), ball = MeshShapes::Sphere(1);

    const GpuMeshCache::GpuMesh& first = cache.Get(box);
    EXPECT_EQ(first.boundsMax, glm::vec3(0.5f, 1, 1.5f));
    for (int frame = 0; frame < 10; ++frame) cache.Get(box);
    EXPECT_EQ(cache.Uploads(), 1u);

    box->SetColours(std::vector<glm::vec4>(size_t(box->VertexCount()), glm::vec4(1, 0, 0, 1)));
    cache.Get(box);
    EXPECT_EQ(cache.Uploads(), 2u) << "an edited mesh goes up again";
    cache.Get(ball);
    EXPECT_EQ(cache.Uploads(), 3u);
    EXPECT_EQ(cache.Size(), 2u);

    box.reset();
    for (int frame = 0; frame < 200; ++frame) cache.ForgetReleased();
    EXPECT_EQ(cache.Size(), 1u) << "the dropped box's buffers are freed, the ball's kept";
}

}  // namespace
}  // namespace rv
