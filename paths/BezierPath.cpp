/*
 * Builds, edits and evaluates a chain of cubic segments held in one flat list, where anchor i sits
 * at index 3 * i and the controls lie between anchors. Edits change the anchors first; with
 * automatic controls the affected controls are then worked out again from neighbouring anchors. A
 * closed path does not store its first anchor twice, so index arithmetic wraps at the end of the
 * list. Evaluation needs only the four points of one segment.
 */
#include "paths/BezierPath.h"

#include <stdexcept>
#include <utility>

namespace rv {

namespace {
// Anchors in the same place give a zero direction here instead of a division by almost nothing.
glm::vec3 DirectionOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : glm::vec3(0.0f);
}

// The two controls of a segment that should run straight, a third of the way from each end.
std::array<glm::vec3, 2> StraightControls(const glm::vec3& from, const glm::vec3& to) {
    // Controls at the thirds make the cubic a straight line run at constant speed: from 0 to 3
    // they lie at 1 and 2.
    return {from + (to - from) / 3.0f, to + (from - to) / 3.0f};
}
}  // namespace

BezierPath::BezierPath() : BezierPath({glm::vec3(0, 0, 0), glm::vec3(0, 0, 1)}) {}

BezierPath::BezierPath(std::vector<glm::vec3> anchors, bool closed, float autoControlLength)
    : closed_(closed), autoControlLength_(autoControlLength) {
    if (anchors.size() < 2) throw std::invalid_argument("a Bezier path needs at least two anchors");
    points_.reserve(anchors.size() * 3);
    for (size_t i = 0; i < anchors.size(); ++i) {
        // These copies only hold the places; PlaceAutoControls overwrites them once all anchors
        // are in. Four anchors give 10 points when open and 12 when closed.
        if (i > 0) points_.insert(points_.end(), 2, anchors[i]);  // controls, placed below
        points_.push_back(anchors[i]);
    }
    if (closed_) points_.insert(points_.end(), 2, anchors.front());
    PlaceAutoControls();
}

BezierPath::BezierPath(std::vector<glm::vec3> points, bool closed, bool autoControls, float autoControlLength)
    : points_(std::move(points)), closed_(closed), autoControls_(autoControls), autoControlLength_(autoControlLength) {}

BezierPath BezierPath::WithControlPoints(std::vector<glm::vec3> points, bool closed) {
    // An open path of n anchors has 3n - 2 points, which leaves remainder 1; a closed one has 3n.
    // With the minimum of 4, the shortest closed list is 6 points, or two anchors.
    const size_t expectedRemainder = closed ? 0 : 1;
    if (points.size() < 4 || points.size() % 3 != expectedRemainder)
        throw std::invalid_argument("control points must come as anchor, control, control, anchor, ...");
    // Automatic controls are off, so later edits do not replace the given ones.
    return BezierPath(std::move(points), closed, false, kDefaultAutoControlLength);
}

int BezierPath::AnchorCount() const {
    const int count = static_cast<int>(points_.size());
    // Both forms give 4 anchors for the examples of 12 closed points and 10 open ones, as (10 + 2)
    // / 3 = 4.
    return closed_ ? count / 3 : (count + 2) / 3;
}

int BezierPath::SegmentCount() const { return closed_ ? AnchorCount() : AnchorCount() - 1; }

std::array<glm::vec3, 4> BezierPath::SegmentPoints(int segment) const {
    const size_t first = static_cast<size_t>(segment) * 3;
    // Only the end anchor wraps: with 12 closed points, segment 3 starts at 9 and ends at 12 % 12
    // = 0. A segment outside the path throws std::out_of_range from `at`.
    return {points_.at(first), points_.at(first + 1), points_.at(first + 2), points_[(first + 3) % points_.size()]};
}

void BezierPath::SetAnchor(int index, const glm::vec3& position) {
    const size_t at = static_cast<size_t>(index) * 3;
    const glm::vec3 offset = position - points_.at(at);
    points_[at] = position;
    if (autoControls_) {
        PlaceAutoControlsAround(index);
        return;
    }
    // Free controls move by the same offset as their anchor, which keeps the tangent there. On a
    // closed path the control before anchor 0 is the last point in the list.
    if (index > 0 || closed_) points_[(at + points_.size() - 1) % points_.size()] += offset;
    if (index < AnchorCount() - 1 || closed_) points_[at + 1] += offset;
}

void BezierPath::AddAnchor(const glm::vec3& position) {
    const bool wasClosed = closed_;
    SetClosed(false);  // the closing segment is made again once the new anchor is in
    const auto controls = StraightControls(Anchor(AnchorCount() - 1), position);
    points_.insert(points_.end(), {controls[0], controls[1], position});
    SetClosed(wasClosed);
    // For an open path both SetClosed calls return at once, so the controls are placed here.
    if (autoControls_) PlaceAutoControls();
}

void BezierPath::SetClosed(bool closed) {
    if (closed == closed_) return;
    closed_ = closed;
    if (closed_) {
        const auto controls = StraightControls(Anchor(AnchorCount() - 1), Anchor(0));
        points_.insert(points_.end(), controls.begin(), controls.end());
    } else {
        // Drops the two controls of the closing segment, so the list ends on an anchor again: 12
        // points become 10.
        points_.resize(points_.size() - 2);
    }
    if (autoControls_) PlaceAutoControls();
}

void BezierPath::SetAutoControlLength(float fractionOfNeighbourDistance) {
    autoControlLength_ = fractionOfNeighbourDistance;
    if (autoControls_) PlaceAutoControls();
}

glm::vec3 BezierPath::Evaluate(const std::array<glm::vec3, 4>& cubic, float t) {
    const auto& [p0, p1, p2, p3] = cubic;
    const float u = 1.0f - t;
    // The weights add up to 1: t = 0 gives p0, t = 1 gives p3, and t = 0.5 weighs the points 1/8,
    // 3/8, 3/8 and 1/8.
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

glm::vec3 BezierPath::Derivative(const std::array<glm::vec3, 4>& cubic, float t) {
    const auto& [p0, p1, p2, p3] = cubic;
    const float u = 1.0f - t;
    // The change per unit of t, not a unit direction: points at 0, 1, 2 and 3 on a line give 3
    // throughout.
    return 3.0f * u * u * (p1 - p0) + 6.0f * u * t * (p2 - p1) + 3.0f * t * t * (p3 - p2);
}

void BezierPath::PlaceAutoControls() {
    // Anchors are visited more than once, which changes nothing, since controls depend on anchor
    // positions alone.
    for (int anchor = 0; anchor < AnchorCount(); ++anchor) PlaceAutoControlsAround(anchor);
}

// Around one anchor: from its neighbours only, so editing an anchor touches three of them.
void BezierPath::PlaceAutoControlsAround(int anchor) {
    const int count = AnchorCount();
    for (int i = anchor - 1; i <= anchor + 1; ++i) {
        // Past the ends of an open path there is no anchor to place; on a closed one the index
        // wraps instead.
        if (!closed_ && (i < 0 || i >= count)) continue;
        const int at = WrapAnchor(i);
        const bool hasPrevious = closed_ || at > 0, hasNext = closed_ || at < count - 1;
        const glm::vec3 here = Anchor(at);
        const glm::vec3 toPrevious = hasPrevious ? Anchor(WrapAnchor(at - 1)) - here : glm::vec3(0.0f);
        // A missing neighbour counts as zero, so at an open end the tangent follows the only
        // segment there.
        const glm::vec3 toNext = hasNext ? Anchor(WrapAnchor(at + 1)) - here : glm::vec3(0.0f);
        // The tangent halves the turn between the two neighbours, which keeps a ring of anchors round.
        const glm::vec3 tangent = DirectionOrZero(DirectionOrZero(toNext) - DirectionOrZero(toPrevious));
        const size_t index = static_cast<size_t>(at) * 3;
        if (hasPrevious)
            points_[(index + points_.size() - 1) % points_.size()] =
                here - tangent * glm::length(toPrevious) * autoControlLength_;
        // For anchors (0,0,0), (0,0,10) and (10,0,10) the middle tangent is about (0.71,0,0.71).
        // At a length of 0.4 its controls lie 4 units either side, near (-2.83,0,7.17) and
        // (2.83,0,12.83).
        if (hasNext) points_[index + 1] = here + tangent * glm::length(toNext) * autoControlLength_;
    }
}

int BezierPath::WrapAnchor(int index) const {
    const int count = AnchorCount();
    // In C++ the remainder keeps the sign, so the count is added first: with 4 anchors, -1 becomes
    // 3 and 4 becomes 0.
    return ((index % count) + count) % count;
}

}  // namespace rv
