#include "game/models/RailsMesh.h"

#include <gtest/gtest.h>

#include "paths/BezierPath.h"
#include "paths/VertexPath.h"
#include "tests/support/MeshChunks.h"

namespace rv {
namespace {

// The renderer draws only the chunks of the rails in view, so a level's winding track must
// come in short stretches that hold every sleeper and rail.
TEST(RailsMesh, AWindingTrackComesInShortChunksAlongIt) {
    const VertexPath track(BezierPath({{0, 0, 0}, {60, 0, 40}, {0, 0, 120}, {-50, 0, 200}}, false));
    ASSERT_GT(track.Length(), 250.0f);
    const std::shared_ptr<Mesh> rails = RailsMesh::Build(track, {});
    ASSERT_EQ(rails->SubMeshCount(), 2);
    EXPECT_GE(test::ChunksOf(*rails).size(), 2u * 10u) << "at least ten chunks of sleepers and of rails";
    test::ExpectChunksCoverTheMesh(*rails, 20.0f);
}

}  // namespace
}  // namespace rv
