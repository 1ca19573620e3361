/*
 * Checks a sampled path against shapes whose answers can be worked out by hand: a straight line, a
 * quarter circle and a closed ring. Distances outside the path are first resolved by an end
 * instruction, then turned into a point and a rotation, and the tests follow both steps.
 * Closest-distance queries are checked in the other direction, from a point in space back to a
 * distance. The last tests compare the combined pose query, which carries a segment hint between
 * calls, with the separate point and rotation queries.
 */
#include "paths/VertexPath.h"

#include <gtest/gtest.h>

#include <vector>

#include "TestPaths.h"

namespace rv {
namespace {

using namespace test_paths;
using End = EndOfPathInstruction;

constexpr float kNear = 1e-4f;

// Rotations are read through the axes they carry: local +z is the direction of travel and local +y
// is up. Comparing directions avoids trouble with q and -q, which stand for the same rotation.
glm::vec3 Forward(const glm::quat& q) { return q * glm::vec3(0, 0, 1); }
glm::vec3 Up(const glm::quat& q) { return q * glm::vec3(0, 1, 0); }

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, tolerance)
        << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// A distance asked for, the instruction it is asked under, and the distance on the path it should
// come to.
struct EndCase {
    End instruction;
    float distance;
    float resolved;
};

class StraightLineEndsTest : public ::testing::TestWithParam<EndCase> {
protected:
    VertexPath line{StraightAlongX(10)};
};

TEST_P(StraightLineEndsTest, DistanceResolvesByInstruction) {
    const EndCase c = GetParam();
    EXPECT_NEAR(line.ResolveDistance(c.distance, c.instruction), c.resolved, kNear);
    // On a line from the origin along +x the x coordinate equals the distance, so the resolved
    // distance doubles as the expected point.
    ExpectNear(line.PointAtDistance(c.distance, c.instruction), {c.resolved, 0, 0}, kNear);
    ExpectNear(Forward(line.RotationAtDistance(c.distance, c.instruction)), {1, 0, 0}, kNear);
}

// On a length of 10, Loop repeats after 10 and Reverse after 20. Loop at -23 gives -23 + 30 = 7;
// Reverse at 13 gives 20 - 13 = 7, and at 23 gives 23 - 20 = 3. At exactly 10, Loop is already
// back at 0 while Reverse and Stop stay at 10.
INSTANTIATE_TEST_SUITE_P(
    AtAndPastBothEnds, StraightLineEndsTest,
    ::testing::Values(EndCase{End::Loop, 0, 0}, EndCase{End::Loop, 4, 4}, EndCase{End::Loop, 10, 0},
                      EndCase{End::Loop, 13, 3}, EndCase{End::Loop, -3, 7}, EndCase{End::Loop, -23, 7},
                      EndCase{End::Reverse, 0, 0}, EndCase{End::Reverse, 10, 10}, EndCase{End::Reverse, 13, 7},
                      EndCase{End::Reverse, 23, 3}, EndCase{End::Reverse, -3, 3}, EndCase{End::Stop, 0, 0},
                      EndCase{End::Stop, 10, 10}, EndCase{End::Stop, 13, 10}, EndCase{End::Stop, -3, 0}));

TEST(StraightLineTest, LengthRotationAndClosestDistance) {
    const VertexPath line(StraightAlongX(10));
    EXPECT_NEAR(line.Length(), 10, kNear);
    EXPECT_FALSE(line.IsClosed());
    const glm::quat facing = line.RotationAtDistance(5);
    ExpectNear(Forward(facing), {1, 0, 0}, kNear);
    ExpectNear(Up(facing), {0, 1, 0}, kNear);
    // The nearest point drops the offset across the line, so (4, 3, -2) gives 4. Points beyond an
    // end are held to that end: x = 15 gives 10 and x = -5 gives 0.
    EXPECT_NEAR(line.ClosestDistanceAlongPath({4, 3, -2}), 4, kNear);
    EXPECT_NEAR(line.ClosestDistanceAlongPath({15, 1, 0}), 10, kNear);
    EXPECT_NEAR(line.ClosestDistanceAlongPath({-5, 0, 0}), 0, kNear);
}

TEST(VertexSpacingTest, NoGapLongerThanTheSpacing) {
    for (float spacing : {1.0f, 0.3f}) {
        const VertexPath line(StraightAlongX(10), spacing);
        // A lower bound from whole gaps: spacing 1 needs at least 10 + 1 = 11 vertices, and
        // spacing 0.3 at least 33 + 1 = 34. The loop below checks the gaps themselves.
        EXPECT_GE(line.VertexCount(), static_cast<int>(10 / spacing) + 1);
        for (int i = 1; i < line.VertexCount(); ++i)
            EXPECT_LE(line.DistanceAtVertex(i) - line.DistanceAtVertex(i - 1), spacing + kNear);
    }
}

class QuarterCircleTest : public ::testing::Test {
protected:
    static constexpr float kRadius = 10, kMaxTurnDegrees = 2;
    // The spacing of 5 is coarse for an arc about 15.7 long, so the angle limit decides how
    // densely it is sampled.
    VertexPath arc{QuarterCircle(kRadius), 5.0f, kMaxTurnDegrees};
};

TEST_F(QuarterCircleTest, FollowsTheCircleAndFacesAlongIt) {
    EXPECT_NEAR(arc.Length(), kPi / 2 * kRadius, 2e-3f * kRadius);
    // Stop is used so that arc.Length() means the far end; under Loop it would wrap round to the
    // start.
    for (float along : {0.0f, 3.0f, 7.5f, 12.0f, arc.Length()}) {
        // Arc length divided by radius is the angle in radians: 7.5 along a radius of 10 is 0.75.
        const float angle = along / kRadius;
        ExpectNear(arc.PointAtDistance(along, End::Stop), OnCircle(kRadius, angle), 5e-3f * kRadius);
        const glm::quat facing = arc.RotationAtDistance(along, End::Stop);
        ExpectNear(Forward(facing), AlongCircle(angle), 0.02f);
        ExpectNear(Up(facing), {0, 1, 0}, kNear);
    }
}

TEST_F(QuarterCircleTest, TurnsNoMoreThanTheAngleErrorBetweenVertices) {
    // A turn of 90 degrees in steps of at most 2 takes 45 segments, hence 46 vertices.
    EXPECT_GE(arc.VertexCount(), static_cast<int>(90 / kMaxTurnDegrees) + 1);
    for (int i = 1; i < arc.VertexCount(); ++i) {
        // Rounding can lift the dot product of two unit vectors a hair above 1, where acos returns
        // NaN; the min prevents that.
        const float turn = glm::degrees(std::acos(std::min(1.0f, glm::dot(arc.Tangent(i - 1), arc.Tangent(i)))));
        EXPECT_LE(turn, kMaxTurnDegrees + 0.01f) << "between vertices " << i - 1 << " and " << i;
    }
}

TEST_F(QuarterCircleTest, ClosestDistanceFromInsideAndOutside) {
    // The nearest point of a circle lies on the same ray from the centre, so radii 6 and 14 both
    // give the distance at that angle: pi / 6 * 10, about 5.24.
    for (float radius : {6.0f, 14.0f}) {
        const float angle = kPi / 6;
        EXPECT_NEAR(arc.ClosestDistanceAlongPath(OnCircle(radius, angle)), angle * kRadius, 0.02f);
    }
}

TEST_F(QuarterCircleTest, ReverseFacesThePathsOwnWayOnTheWayBack) {
    const float beyond = arc.Length() + 4;
    // Four units past the end reflects to four units before it, and the rotation there is not
    // turned about for the way back. The absolute dot product is 1 for equal rotations, including
    // the pair q and -q.
    EXPECT_NEAR(
        glm::abs(glm::dot(arc.RotationAtDistance(beyond, End::Reverse), arc.RotationAtDistance(arc.Length() - 4))),
        1.0f, kNear);
}

class ClosedLoopTest : public ::testing::Test {
protected:
    static constexpr float kRadius = 5;
    VertexPath loop{RingOfFour(kRadius), 0.25f};
};

TEST_F(ClosedLoopTest, IsARoundLoopThatEndsWhereItStarts) {
    EXPECT_TRUE(loop.IsClosed());
    EXPECT_NEAR(loop.Length(), 2 * kPi * kRadius, 0.01f * 2 * kPi * kRadius);
    // A closed path repeats its first point as its last vertex, so the closing segment is stored
    // like the others.
    ExpectNear(loop.Point(loop.VertexCount() - 1), loop.Point(0), kNear);
    for (int i = 0; i < loop.VertexCount(); ++i) EXPECT_NEAR(glm::length(loop.Point(i)), kRadius, 0.01f * kRadius);
    ExpectNear(Forward(loop.RotationAtDistance(0)), {0, 0, 1}, kNear);
    ExpectNear(Forward(loop.RotationAtDistance(loop.Length())), {0, 0, 1}, kNear);
}

TEST_F(ClosedLoopTest, EndsResolveByInstruction) {
    const float length = loop.Length();
    const EndCase cases[] = {
        {End::Loop, length + 2, 2}, {End::Loop, -1, length - 1},
        {End::Loop, length, 0},     {End::Reverse, length + 2, length - 2},
        {End::Reverse, -1, 1},      {End::Stop, length + 2, length},
        {End::Stop, -1, 0},
    };
    for (const EndCase& c : cases) {
        EXPECT_NEAR(loop.ResolveDistance(c.distance, c.instruction), c.resolved, kNear) << "at " << c.distance;
        // Asking under Stop leaves a distance already on the path as it is, so the right-hand side
        // is the plain point at the expected distance.
        ExpectNear(loop.PointAtDistance(c.distance, c.instruction), loop.PointAtDistance(c.resolved, End::Stop), kNear);
    }
}

TEST_F(ClosedLoopTest, ClosestDistanceGoesRoundFromTheFirstAnchor) {
    // The query points lie one unit outside the ring at a known share of a full turn. 0.375 falls
    // midway between the second and third anchors, so the answer cannot come from anchors alone.
    for (float turns : {0.1f, 0.375f, 0.8f}) {
        const float expected = turns * loop.Length();
        EXPECT_NEAR(loop.ClosestDistanceAlongPath(OnCircle(kRadius + 1, turns * 2 * kPi)), expected,
                    0.01f * loop.Length());
    }
}

// A walker that carries its segment from one call to the next stands exactly where the two
// separate questions put it, bit for bit: stepping on, stepping back, jumping, on a vertex, past
// either end, and from a stale hint, under every instruction.
void ExpectPoseMatches(const VertexPath& path, const std::vector<float>& walk, size_t startHint) {
    for (End end : {End::Loop, End::Reverse, End::Stop}) {
        // The hint starts afresh for each instruction, then is passed back in as the previous call
        // left it.
        size_t hint = startHint;
        for (float distance : walk) {
            const VertexPath::Pose pose = path.PoseAtDistance(distance, end, hint);
            const glm::vec3 point = path.PointAtDistance(distance, end);
            const glm::quat rotation = path.RotationAtDistance(distance, end);
            ASSERT_TRUE(pose.point == point && pose.rotation == rotation)
                << "at " << distance << " under instruction " << int(end) << " with hint " << startHint;
            // There is one segment fewer than there are vertices, so valid hints run from 0 to
            // VertexCount() - 2, even when the starting hint was out of range.
            ASSERT_LT(hint, size_t(path.VertexCount() - 1)) << "the hint names a segment";
        }
    }
}

std::vector<float> WalkOver(const VertexPath& path) {
    std::vector<float> walk;
    for (float d = -3.0f; d < path.Length() + 3.0f; d += 0.037f) walk.push_back(d);  // small steps on
    for (int i = 0; i < path.VertexCount(); ++i) walk.push_back(path.DistanceAtVertex(i));
    for (int i = path.VertexCount() - 1; i >= 0; i -= 3) walk.push_back(path.DistanceAtVertex(i));  // back
    // These are multiples of the length: halfway, both zeros, and a million lengths beyond either
    // end.
    for (float d : {0.5f, 0.0f, -0.0f, 1e6f, -1e6f}) walk.push_back(d * path.Length());             // jumps
    walk.push_back(path.Length());
    return walk;
}

TEST_F(QuarterCircleTest, AWalkerCarryingItsSegmentStandsWhereTheSearchPutsIt) {
    // The last starting hint lies past the end of the vertices, so the path has to cope with a
    // hint that names no segment.
    for (size_t hint : {size_t(0), size_t(arc.VertexCount() / 2), size_t(arc.VertexCount() + 7)})
        ExpectPoseMatches(arc, WalkOver(arc), hint);
}

TEST_F(ClosedLoopTest, AWalkerCarryingItsSegmentStandsWhereTheSearchPutsIt) {
    for (size_t hint : {size_t(0), size_t(loop.VertexCount() - 2)}) ExpectPoseMatches(loop, WalkOver(loop), hint);
}

}  // namespace
}  // namespace rv
