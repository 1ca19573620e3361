/*
 * Checks when the cache uploads a mesh, when it reuses an upload and when it frees one. Lookups go
 * either by the mesh or through a renderer, which keeps a note of where its mesh was uploaded. The
 * tests tell entries apart by address, upload count and bounds, since each box has its own size.
 * They need a live GL context, made before the caches so that it outlives them.
 */
#include <gtest/gtest.h>

#include "app/render/GpuMeshCache.h"
#include "engine/MeshRenderer.h"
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
    // The box is centred on its origin, so the corner lies at half of each side: 1, 2, 3 gives
    // 0.5, 1, 1.5.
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
    // The entry need not go on the first call after the drop; the test only asks that it is gone
    // within 200.
    for (int frame = 0; frame < 200; ++frame) cache.ForgetReleased();
    EXPECT_EQ(cache.Size(), 1u) << "the dropped box's buffers are freed, the ball's kept";
}

TEST(GpuMeshCache, ARendererFindsItsMeshThroughItsNoteWhileTheNoteHolds) {
    test::GlContext gl{{16, 16}};
    ASSERT_TRUE(gl.Ready()) << "needs a display with OpenGL ES 3.0: run under xvfb-run";
    GpuMeshCache cache;
    // Made the same way, so both meshes stand at the same version.
    std::shared_ptr<Mesh> box = MeshShapes::Box({1, 2, 3}), wide = MeshShapes::Box({4, 1, 1});
    // With equal versions, a note checked by version alone would take the wide box for the first
    // one, and the swap below would go unnoticed.
    ASSERT_EQ(box->Version(), wide->Version());
    MeshRenderer renderer(box);

    const GpuMeshCache::GpuMesh* boxUpload = &cache.Get(renderer);
    for (int frame = 0; frame < 10; ++frame) EXPECT_EQ(&cache.Get(renderer), boxUpload);
    EXPECT_EQ(&cache.Get(box), boxUpload) << "the note leads to the entry the mesh's lookup finds";
    EXPECT_EQ(cache.Uploads(), 1u);

    renderer.mesh = wide;
    EXPECT_EQ(cache.Get(renderer).boundsMax, glm::vec3(2, 0.5f, 0.5f)) << "a renderer given another mesh draws it";
    EXPECT_EQ(&cache.Get(renderer), &cache.Get(wide));

    wide->SetColours(std::vector<glm::vec4>(size_t(wide->VertexCount()), glm::vec4(1, 0, 0, 1)));
    EXPECT_EQ(cache.Get(renderer).version, wide->Version()) << "an edit is seen through the note";
    // One upload for the box, one for the wide mesh and one more after its edit.
    EXPECT_EQ(cache.Uploads(), 3u);

    GpuMeshCache other;  // a renderer drawn by a second cache gets that cache's own upload
    const GpuMeshCache::GpuMesh& otherUpload = other.Get(renderer);
    // Both caches upload in the same context, so different vertex array names mean two separate
    // uploads.
    EXPECT_NE(otherUpload.vertexArray, cache.Get(wide).vertexArray);
    EXPECT_EQ(other.Uploads(), 1u);
    EXPECT_EQ(&other.Get(renderer), &other.Get(wide));
    EXPECT_EQ(&cache.Get(renderer), &cache.Get(wide)) << "and back to the first cache";
}

TEST(GpuMeshCache, ANoteOnAFreedUploadIsNotFollowedToAMeshMadeInTheSamePlace) {
    test::GlContext gl{{16, 16}};
    ASSERT_TRUE(gl.Ready()) << "needs a display with OpenGL ES 3.0: run under xvfb-run";
    // Meshes made in one place in turn, as the heap may hand a freed mesh's memory to the next.
    alignas(Mesh) unsigned char place[sizeof(Mesh)];
    // The deleter runs only the destructor, because the memory is the array above and not from the
    // heap. The mesh made before must be destroyed before the next is built here.
    const auto madeInPlace = [&place](const Mesh& like) {
        return std::shared_ptr<Mesh>(new (place) Mesh(like), [](Mesh* mesh) { mesh->~Mesh(); });
    };
    GpuMeshCache cache;
    MeshRenderer renderer(madeInPlace(*MeshShapes::Box({1, 1, 1})));
    cache.Get(renderer);

    renderer.mesh.reset();  // its note still tells where the box went up
    for (int frame = 0; frame < 200; ++frame) cache.ForgetReleased();
    ASSERT_EQ(cache.Size(), 0u) << "the first box's upload is freed";

    renderer.mesh = madeInPlace(*MeshShapes::Box({4, 1, 1}));
    // The new mesh must really have the old one's address, or the test would not show that an
    // address alone is not enough to trust a note.
    ASSERT_EQ(static_cast<void*>(renderer.mesh.get()), static_cast<void*>(place));
    // A stale note would lead to the first box, whose bound is 0.5 along x, not 2.
    EXPECT_EQ(cache.Get(renderer).boundsMax, glm::vec3(2, 0.5f, 0.5f));
    EXPECT_EQ(cache.Size(), 1u);
    renderer.mesh.reset();
}

}  // namespace
}  // namespace rv
