#include "paths/VertexPath.h"

#include <gtest/gtest.h>

#include "TestPaths.h"

namespace rv {
namespace {

using namespace test_paths;
using End = EndOfPathInstruction;

constexpr float kNear = 1e-4f;

glm::vec3 Forward(const glm::quat& q) { return q * glm::vec3(0, 0, 1); }
glm::vec3 Up(const glm::quat& q) { return q * glm::vec3(0, 1, 0); }

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, tolerance)
        << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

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
    ExpectNear(line.PointAtDistance(c.distance, c.instruction), {c.resolved, 0, 0}, kNear);
    ExpectNear(Forward(line.RotationAtDistance(c.distance, c.instruction)), {1, 0, 0}, kNear);
}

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
    EXPECT_NEAR(line.ClosestDistanceAlongPath({4, 3, -2}), 4, kNear);
    EXPECT_NEAR(line.ClosestDistanceAlongPath({15, 1, 0}), 10, kNear);
    EXPECT_NEAR(line.ClosestDistanceAlongPath({-5, 0, 0}), 0, kNear);
}

TEST(VertexSpacingTest, NoGapLongerThanTheSpacing) {
    for (float spacing : {1.0f, 0.3f}) {
        const VertexPath line(StraightAlongX(10), spacing);
        EXPECT_GE(line.VertexCount(), static_cast<int>(10 / spacing) + 1);
        for (int i = 1; i < line.VertexCount(); ++i)
            EXPECT_LE(line.DistanceAtVertex(i) - line.DistanceAtVertex(i - 1), spacing + kNear);
    }
}

class QuarterCircleTest : public ::testing::Test {
protected:
    static constexpr float kRadius = 10, kMaxTurnDegrees = 2;
    VertexPath arc{QuarterCircle(kRadius), 5.0f, kMaxTurnDegrees};
};

TEST_F(QuarterCircleTest, FollowsTheCircleAndFacesAlongIt) {
    EXPECT_NEAR(arc.Length(), kPi / 2 * kRadius, 2e-3f * kRadius);
    for (float along : {0.0f, 3.0f, 7.5f, 12.0f, arc.Length()}) {
        const float angle = along / kRadius;
        ExpectNear(arc.PointAtDistance(along, End::Stop), OnCircle(kRadius, angle), 5e-3f * kRadius);
        const glm::quat facing = arc.RotationAtDistance(along, End::Stop);
        ExpectNear(Forward(facing), AlongCircle(angle), 0.02f);
        ExpectNear(Up(facing), {0, 1, 0}, kNear);
    }
}

TEST_F(QuarterCircleTest, TurnsNoMoreThanTheAngleErrorBetweenVertices) {
    EXPECT_GE(arc.VertexCount(), static_cast<int>(90 / kMaxTurnDegrees) + 1);
    for (int i = 1; i < arc.VertexCount(); ++i) {
        const float turn = glm::degrees(std::acos(std::min(1.0f, glm::dot(arc.Tangent(i - 1), arc.Tangent(i)))));
        EXPECT_LE(turn, kMaxTurnDegrees + 0.01f) << "between vertices " << i - 1 << " and " << i;
    }
}

TEST_F(QuarterCircleTest, ClosestDistanceFromInsideAndOutside) {
    for (float radius : {6.0f, 14.0f}) {
        const float angle = kPi / 6;
        EXPECT_NEAR(arc.ClosestDistanceAlongPath(OnCircle(radius, angle)), angle * kRadius, 0.02f);
    }
}

TEST_F(QuarterCircleTest, ReverseFacesThePathsOwnWayOnTheWayBack) {
    const float beyond = arc.Length() + 4;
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
        ExpectNear(loop.PointAtDistance(c.distance, c.instruction), loop.PointAtDistance(c.resolved, End::Stop), kNear);
    }
}

TEST_F(ClosedLoopTest, ClosestDistanceGoesRoundFromTheFirstAnchor) {
    for (float turns : {0.1f, 0.375f, 0.8f}) {
        const float expected = turns * loop.Length();
        EXPECT_NEAR(loop.ClosestDistanceAlongPath(OnCircle(kRadius + 1, turns * 2 * kPi)), expected,
                    0.01f * loop.Length());
    }
}

}  // namespace
}  // namespace rv
