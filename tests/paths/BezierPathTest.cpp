/*
 * Checks that curves through anchors stay connected and free of kinks, whether open or closed and
 * after edits, that hand-placed controls move only with their own anchor, and that unusable point
 * lists throw.
 */
#include "paths/BezierPath.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace rv {
namespace {

const std::vector<glm::vec3> kZigZag = {{0, 0, 0}, {4, 0, 3}, {8, 1, 0}, {12, 0, 4}};

void ExpectSmoothThroughAnchors(const BezierPath& path) {
    for (int segment = 0; segment < path.SegmentCount(); ++segment) {
        EXPECT_EQ(path.PointOnSegment(segment, 0), path.Anchor(segment));
        // The modulo wraps a closed path: with 4 anchors, segment 3 ends at anchor 0.
        const int next = (segment + 1) % path.AnchorCount();
        EXPECT_LT(glm::distance(path.PointOnSegment(segment, 1), path.Anchor(next)), 1e-5f);
        // The last segment of an open path has no successor to compare headings with.
        if (!path.IsClosed() && segment + 1 == path.SegmentCount()) continue;
        // The heading leaving one segment is the heading entering the next: no kink at the anchor.
        const glm::vec3 in = glm::normalize(path.DerivativeOnSegment(segment, 1));
        const glm::vec3 out = glm::normalize(path.DerivativeOnSegment((segment + 1) % path.SegmentCount(), 0));
        // Normalising leaves only direction to compare, so speeds may differ across an anchor. The
        // limit allows roughly a quarter of a degree.
        EXPECT_GT(glm::dot(in, out), 0.99999f) << "kink at anchor " << next;
    }
}

TEST(BezierPathTest, AutomaticControlsPassSmoothlyThroughEveryAnchor) {
    for (bool closed : {false, true}) {
        const BezierPath path(kZigZag, closed);
        EXPECT_EQ(path.AnchorCount(), 4);
        EXPECT_EQ(path.SegmentCount(), closed ? 4 : 3);
        ExpectSmoothThroughAnchors(path);
    }
}

TEST(BezierPathTest, EditsKeepThePathSmooth) {
    BezierPath path(kZigZag);
    path.SetAnchor(1, {5, 2, 6});
    path.AddAnchor({16, 0, 0});
    EXPECT_EQ(path.AnchorCount(), 5);
    EXPECT_EQ(path.Anchor(1), glm::vec3(5, 2, 6));
    ExpectSmoothThroughAnchors(path);
    path.SetClosed(true);
    // Closing adds one segment from the last anchor back to the first, so 5 anchors give 5
    // segments instead of 4.
    EXPECT_EQ(path.SegmentCount(), 5);
    ExpectSmoothThroughAnchors(path);
    path.SetClosed(false);
    EXPECT_EQ(path.SegmentCount(), 4);
}

TEST(BezierPathTest, FreeControlsStayPutAndFollowTheirAnchor) {
    BezierPath path = BezierPath::WithControlPoints({{0, 0, 0}, {0, 0, 2}, {3, 0, 5}, {5, 0, 5}}, false);
    EXPECT_FALSE(path.HasAutoControlPoints());
    EXPECT_EQ(path.SegmentPoints(0)[1], glm::vec3(0, 0, 2));
    // Anchor 1 rises by 1 in y, and its control goes from (3, 0, 5) to (3, 1, 5). The other
    // control belongs to anchor 0 and stays.
    path.SetAnchor(1, {5, 1, 5});
    EXPECT_EQ(path.SegmentPoints(0)[1], glm::vec3(0, 0, 2));
    EXPECT_EQ(path.SegmentPoints(0)[2], glm::vec3(3, 1, 5));
}

TEST(BezierPathTest, MalformedPointListsAreRefused) {
    // One anchor cannot span a segment, and three points lack the end anchor of a cubic. Four
    // points do form an open segment, but closing it would need two more controls for the way
    // back.
    EXPECT_THROW(BezierPath({{1, 2, 3}}), std::invalid_argument);
    EXPECT_THROW(BezierPath::WithControlPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, false), std::invalid_argument);
    EXPECT_THROW(BezierPath::WithControlPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, true),
                 std::invalid_argument);
}

}  // namespace
}  // namespace rv
