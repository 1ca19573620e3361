#pragma once
#include <array>
#include <vector>

#include <glm/glm.hpp>

namespace rv {

// A chain of cubic Bezier segments through anchor points, open or closed. Points are stored
// anchor, control, control, anchor, ...; a closed path has one more segment, from the last
// anchor back to the first.
//
// With automatic control points (the default) every anchor's two controls lie on a line through
// it, so the curve turns smoothly at each anchor, at a fraction of the distance to each
// neighbour: levels are written as a list of anchors and never have to place a control.
// Free control points are for shapes that must be exact, like a circular arc.
class BezierPath {
public:
    static constexpr float kDefaultAutoControlLength = 0.4f;

    // A straight path one unit long along z, so a fresh path component always has a path.
    BezierPath();
    // Needs at least two anchors; fewer is a content error and throws std::invalid_argument.
    explicit BezierPath(std::vector<glm::vec3> anchors, bool closed = false,
                        float autoControlLength = kDefaultAutoControlLength);
    // Anchor, control, control, anchor, ... as written; a closed path ends with the two controls
    // of its closing segment. The controls stay where they are put.
    static BezierPath WithControlPoints(std::vector<glm::vec3> points, bool closed);

    bool IsClosed() const { return closed_; }
    bool HasAutoControlPoints() const { return autoControls_; }
    int AnchorCount() const;
    int SegmentCount() const;
    glm::vec3 Anchor(int index) const { return points_.at(static_cast<size_t>(index) * 3); }
    const std::vector<glm::vec3>& Points() const { return points_; }
    std::array<glm::vec3, 4> SegmentPoints(int segment) const;

    // Moving an anchor takes its own controls along; with automatic controls its neighbours'
    // controls follow too.
    void SetAnchor(int index, const glm::vec3& position);
    void AddAnchor(const glm::vec3& position);
    void SetClosed(bool closed);
    void SetAutoControlLength(float fractionOfNeighbourDistance);

    // t in [0, 1] along one segment.
    glm::vec3 PointOnSegment(int segment, float t) const { return Evaluate(SegmentPoints(segment), t); }
    glm::vec3 DerivativeOnSegment(int segment, float t) const { return Derivative(SegmentPoints(segment), t); }
    // The same for any cubic given by its four points, such as a segment already placed in the world.
    static glm::vec3 Evaluate(const std::array<glm::vec3, 4>& cubic, float t);
    static glm::vec3 Derivative(const std::array<glm::vec3, 4>& cubic, float t);

private:
    BezierPath(std::vector<glm::vec3> points, bool closed, bool autoControls, float autoControlLength);
    void PlaceAutoControls();
    void PlaceAutoControlsAround(int anchor);
    int WrapAnchor(int index) const;

    std::vector<glm::vec3> points_;
    bool closed_ = false;
    bool autoControls_ = true;
    float autoControlLength_ = kDefaultAutoControlLength;
};

}  // namespace rv
