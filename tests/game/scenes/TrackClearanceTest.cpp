#include "game/scenes/TrackClearance.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "paths/BezierPath.h"
#include "paths/VertexPath.h"

namespace rv {
namespace {

// What the answer must be: the nearest vertex of the whole track, across the ground.
bool ClearByEveryVertex(const VertexPath& track, const glm::vec3& point, float radius, float clearance) {
    float nearest = std::numeric_limits<float>::max();
    for (int i = 0; i < track.VertexCount(); ++i) {
        const glm::vec3 offset = track.Point(i) - point;
        nearest = std::min(nearest, offset.x * offset.x + offset.z * offset.z);
    }
    return std::sqrt(nearest) > radius + clearance;
}

// A track that winds back on itself and climbs, so that far-apart stretches pass close by.
VertexPath WindingTrack() {
    return VertexPath(BezierPath(
        {{0, 0, 0}, {40, 2, 10}, {50, 4, 60}, {10, 6, 70}, {-5, 8, 30}, {30, 10, 25}, {80, 12, 40}, {90, 14, 90}}));
}

TEST(TrackClearance, AgreesWithTheNearestVertexEverywhereAroundAWindingTrack) {
    const VertexPath track = WindingTrack();
    ASSERT_GT(track.VertexCount(), 200);
    const TrackClearance clearance(track);
    int clear = 0, blocked = 0;
    for (float x = -20; x <= 110; x += 1.3f)
        for (float z = -20; z <= 110; z += 1.7f)
            for (float radius : {0.9f, 3.0f}) {
                const glm::vec3 point{x, 50.0f, z};  // height never counts
                const bool expected = ClearByEveryVertex(track, point, radius, 6.0f);
                ASSERT_EQ(clearance.Clear(point, radius, 6.0f), expected) << x << ", " << z << " radius " << radius;
                ++(expected ? clear : blocked);
            }
    EXPECT_GT(clear, 100);
    EXPECT_GT(blocked, 100);
}

// Right at the edge of the clearance the answer still follows the nearest vertex to the last bit.
TEST(TrackClearance, DecidesLikeTheNearestVertexAtTheVeryEdge) {
    const VertexPath track = WindingTrack();
    const TrackClearance clearance(track);
    const glm::vec3 vertex = track.Point(track.VertexCount() / 3);
    const glm::vec3 across = glm::normalize(glm::cross(track.Tangent(track.VertexCount() / 3), glm::vec3(0, 1, 0)));
    for (float offset : {0.0f, -1e-5f, 1e-5f, -1e-3f, 1e-3f, 0.02f}) {
        const glm::vec3 point = vertex + across * (5.0f + offset);
        SCOPED_TRACE(offset);
        EXPECT_EQ(clearance.Clear(point, 1.0f, 4.0f), ClearByEveryVertex(track, point, 1.0f, 4.0f));
    }
}

TEST(TrackClearance, AnEmptyStretchOfGroundIsClearOfAShortTrack) {
    const VertexPath track(BezierPath({{0, 0, 0}, {0, 0, 2}}));
    const TrackClearance clearance(track);
    EXPECT_TRUE(clearance.Clear({100, 0, 0}, 1, 1));
    EXPECT_FALSE(clearance.Clear({1, 0, 1}, 1, 1));
}

}  // namespace
}  // namespace rv
