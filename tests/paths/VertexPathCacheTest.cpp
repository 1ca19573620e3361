/*
 * Checks that sampling a Bezier path through the shared cache gives the same vertices as sampling
 * it directly, and that equal requests share one object. The cache is reached through static
 * calls, so its contents outlive a test; the fixture empties it on both sides to make the exact
 * counts below hold. Sharing is judged by comparing pointers or addresses, correctness by
 * comparing vertices with a freshly built VertexPath. The later tests go through PathCreator
 * components and then fill the cache to its capacity.
 */
#include "paths/VertexPathCache.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "TestPaths.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "paths/PathCreator.h"

namespace rv {
namespace {

class VertexPathCacheTest : public ::testing::Test {
protected:
    void SetUp() override { VertexPathCache::Clear(); }
    void TearDown() override { VertexPathCache::Clear(); }

    static std::shared_ptr<const VertexPath> Sample(const BezierPath& path, const glm::mat4& pose = glm::mat4(1.0f)) {
        return VertexPathCache::Sampled(path, VertexPath::kDefaultVertexSpacing,
                                        VertexPath::kDefaultMaxAngleErrorDegrees, pose);
    }

    // Floats are compared exactly, since a cached path has to be what direct sampling yields, not
    // merely close to it. The count is an ASSERT because the loop would otherwise index past the
    // end of a shorter path; it returns from this helper, not from the calling test.
    static void ExpectSamePath(const VertexPath& actual, const VertexPath& expected) {
        ASSERT_EQ(actual.VertexCount(), expected.VertexCount());
        EXPECT_EQ(actual.IsClosed(), expected.IsClosed());
        for (int i = 0; i < actual.VertexCount(); ++i) {
            EXPECT_EQ(actual.Point(i), expected.Point(i)) << "vertex " << i;
            EXPECT_EQ(actual.Rotation(i), expected.Rotation(i)) << "vertex " << i;
            EXPECT_EQ(actual.DistanceAtVertex(i), expected.DistanceAtVertex(i)) << "vertex " << i;
        }
    }
};

TEST_F(VertexPathCacheTest, APathSampledAgainTheSameWayIsSharedAndIsWhatSamplingMakes) {
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), glm::vec3(3, 0, -2));
    const auto first = Sample(test_paths::RingOfFour(8), pose);
    const auto again = Sample(test_paths::RingOfFour(8), pose);
    // Equality of shared_ptrs compares the addresses they hold, so this passes for one shared
    // object and fails for two equal copies.
    EXPECT_EQ(first, again);
    EXPECT_EQ(VertexPathCache::Count(), 1u);
    ExpectSamePath(*again, VertexPath(test_paths::RingOfFour(8), VertexPath::kDefaultVertexSpacing,
                                      VertexPath::kDefaultMaxAngleErrorDegrees, pose));
}

TEST_F(VertexPathCacheTest, AnyDifferenceInWhatIsSampledGivesItsOwnPath) {
    const BezierPath base = test_paths::RingOfFour(8);
    const auto basePath = Sample(base);
    struct Case {
        std::string what;
        BezierPath path;
        float vertexSpacing = VertexPath::kDefaultVertexSpacing;
        float maxAngleErrorDegrees = VertexPath::kDefaultMaxAngleErrorDegrees;
        glm::mat4 pose{1.0f};
    };
    BezierPath moved = base;
    // Anchor 2 of the ring is (-8, 0, 0), so this moves it by a thousandth of a unit, too much for
    // any tolerance in the lookup to swallow.
    moved.SetAnchor(2, {-8, 0, 0.001f});
    BezierPath open = base;
    open.SetClosed(false);
    // -0.0f == 0.0f is true, so a lookup that compared points with float equality would return the
    // base path and fail this case.
    const BezierPath negativeZero = BezierPath({{8, 0, 0}, {0, 0, 8}, {-8, 0, 0}, {-0.0f, 0, -8}}, true);
    const std::vector<Case> cases = {
        {"an anchor moved", moved},
        {"opened", open},
        {"-0 for 0 in a point", negativeZero},
        {"another spacing", base, 0.25f},
        {"another angle", base, VertexPath::kDefaultVertexSpacing, 5.0f},
        {"another pose", base, VertexPath::kDefaultVertexSpacing, VertexPath::kDefaultMaxAngleErrorDegrees,
         glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.5f, 0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto sampled = VertexPathCache::Sampled(c.path, c.vertexSpacing, c.maxAngleErrorDegrees, c.pose);
        EXPECT_NE(sampled, basePath);
        ExpectSamePath(*sampled, VertexPath(c.path, c.vertexSpacing, c.maxAngleErrorDegrees, c.pose));
    }
    // One entry per case plus the one for basePath: six cases give 7.
    EXPECT_EQ(VertexPathCache::Count(), cases.size() + 1);
}

// Two tracks built from the same points share one sampled path until one of them is edited.
TEST_F(VertexPathCacheTest, EditingOnePathComponentLeavesTheOtherOnItsOwnPath) {
    Runtime runtime;
    PathCreator* edited = runtime.CreateObject("Edited")->AddComponent<PathCreator>(test_paths::StraightAlongX(10));
    PathCreator* kept = runtime.CreateObject("Kept")->AddComponent<PathCreator>(test_paths::StraightAlongX(10));
    EXPECT_EQ(&edited->Path(), &kept->Path());
    edited->bezierPath.AddAnchor({15, 0, 0});
    edited->NotifyPathModified();
    EXPECT_NEAR(edited->Path().Length(), 15, 1e-4f);
    EXPECT_NEAR(kept->Path().Length(), 10, 1e-4f);
}

TEST_F(VertexPathCacheTest, TheOldestPathsGoOnceItIsFullWhileTheirHoldersKeepThem) {
    const auto oldest = Sample(test_paths::StraightAlongX(1));
    // Lengths run from 2 to kCapacity + 1, none of them equal to the first path's 1, so kCapacity
    // + 1 different paths have been asked for and one has to go.
    for (size_t i = 1; i <= VertexPathCache::kCapacity; ++i) Sample(test_paths::StraightAlongX(1.0f + float(i)));
    EXPECT_EQ(VertexPathCache::Count(), VertexPathCache::kCapacity);
    EXPECT_NEAR(oldest->Length(), 1, 1e-5f);
    const auto resampled = Sample(test_paths::StraightAlongX(1));
    // The pointer `oldest` still keeps the evicted path alive, so a newly sampled one cannot land
    // at the same address and the comparison means what it says.
    EXPECT_NE(resampled, oldest);
    ExpectSamePath(*resampled, *oldest);
}

}  // namespace
}  // namespace rv
