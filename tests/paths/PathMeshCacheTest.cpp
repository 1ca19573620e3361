#include "paths/PathMeshCache.h"

#include <memory>

#include <gtest/gtest.h>

#include "TestPaths.h"
#include "paths/VertexPathCache.h"

namespace rv {
namespace {

struct Bar {
    float width, height;
};

int builds = 0;

// A mesh of one vertex per path vertex, lifted by the bar's height, so that what it was built
// from shows in it.
std::shared_ptr<Mesh> Lifted(const VertexPath& path, const Bar& bar) {
    ++builds;
    std::vector<glm::vec3> positions;
    for (int i = 0; i < path.VertexCount(); ++i)
        positions.push_back(path.Point(i) + glm::vec3(0, bar.height, bar.width));
    auto mesh = std::make_shared<Mesh>();
    mesh->SetPositions(std::move(positions));
    return mesh;
}

// The same inputs through another builder.
std::shared_ptr<Mesh> Sunk(const VertexPath& path, const Bar& bar) { return Lifted(path, {bar.width, -bar.height}); }

class PathMeshCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        PathMeshCache::Clear();
        builds = 0;
    }
    void TearDown() override { PathMeshCache::Clear(); }

    static std::shared_ptr<const VertexPath> Path(float length) {
        return std::make_shared<const VertexPath>(test_paths::StraightAlongX(length), 1.0f,
                                                  VertexPath::kDefaultMaxAngleErrorDegrees, glm::mat4(1.0f));
    }
};

TEST_F(PathMeshCacheTest, TheSamePathAndParametersShareOneMeshBuiltOnce) {
    const auto path = Path(10);
    const auto first = PathMeshCache::Built(path, Bar{1, 2}, &Lifted);
    const auto again = PathMeshCache::Built(path, Bar{1, 2}, &Lifted);
    EXPECT_EQ(again, first);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(first->Positions(), Lifted(*path, {1, 2})->Positions());
}

// Anything the build reads that differs, down to the sign of a zero, gets a mesh of its own:
// another path object (even one sampled alike), another parameter, another builder.
TEST_F(PathMeshCacheTest, AnyDifferenceInWhatItIsBuiltFromBuildsAnew) {
    const auto path = Path(10);
    const auto kept = PathMeshCache::Built(path, Bar{1, 0.0f}, &Lifted);
    struct Case {
        const char* what;
        std::shared_ptr<const VertexPath> path;
        Bar bar;
        PathMeshCache::Builder<Bar> build;
    };
    for (const Case& c :
         {Case{"a path sampled alike", Path(10), {1, 0.0f}, &Lifted},
          Case{"another width", path, {1.5f, 0.0f}, &Lifted}, Case{"a height of -0", path, {1, -0.0f}, &Lifted},
          Case{"another builder", path, {1, 0.0f}, &Sunk}}) {
        const int buildsBefore = builds;
        const auto mesh = PathMeshCache::Built(c.path, c.bar, c.build);
        EXPECT_NE(mesh, kept) << c.what;
        EXPECT_EQ(builds, buildsBefore + 1) << c.what;
        EXPECT_EQ(PathMeshCache::Built(c.path, c.bar, c.build), mesh) << c.what << ", asked again";
    }
    EXPECT_EQ(PathMeshCache::Built(path, Bar{1, 0.0f}, &Lifted), kept) << "the first is still kept";
}

// An entry keeps its path alive, so no later path can take its address and be handed its mesh;
// once full, the oldest entry goes and lets its path go with it.
TEST_F(PathMeshCacheTest, EntriesHoldTheirPathsAndTheOldestGoOnceItIsFull) {
    std::weak_ptr<const VertexPath> oldest;
    {
        const auto path = Path(5);
        oldest = path;
        PathMeshCache::Built(path, Bar{1, 1}, &Lifted);
    }
    EXPECT_FALSE(oldest.expired()) << "the cache holds the path of its entry";
    const auto second = Path(6);
    const auto secondMesh = PathMeshCache::Built(second, Bar{1, 1}, &Lifted);
    for (size_t i = 2; i < PathMeshCache::kCapacity; ++i) PathMeshCache::Built(second, Bar{float(i), 1}, &Lifted);
    EXPECT_EQ(PathMeshCache::Count(), PathMeshCache::kCapacity);
    EXPECT_FALSE(oldest.expired());

    PathMeshCache::Built(second, Bar{-1, 1}, &Lifted);
    EXPECT_EQ(PathMeshCache::Count(), PathMeshCache::kCapacity);
    EXPECT_TRUE(oldest.expired()) << "the oldest entry went, and its path with it";
    const int buildsBefore = builds;
    EXPECT_EQ(PathMeshCache::Built(second, Bar{1, 1}, &Lifted), secondMesh) << "the second oldest stays";
    EXPECT_EQ(builds, buildsBefore);
}

}  // namespace
}  // namespace rv
