#pragma once
#include <numbers>

#include <glm/glm.hpp>

#include "paths/BezierPath.h"

namespace rv::test_paths {

constexpr float kPi = std::numbers::pi_v<float>;

inline BezierPath StraightAlongX(float length) { return BezierPath({{0, 0, 0}, {length, 0, 0}}); }

// The classic four-point cubic for a quarter circle about the origin, from (r, 0, 0) heading
// along +z to (0, 0, r); it strays from the circle by under 0.03 % of the radius.
inline BezierPath QuarterCircle(float radius) {
    const float handle = 0.5522847f * radius;
    return BezierPath::WithControlPoints({{radius, 0, 0}, {radius, 0, handle}, {handle, 0, radius}, {0, 0, radius}},
                                         false);
}

// Four anchors round the origin, closed, with automatic controls: a loop like a circuit track.
inline BezierPath RingOfFour(float radius) {
    return BezierPath({{radius, 0, 0}, {0, 0, radius}, {-radius, 0, 0}, {0, 0, -radius}}, true);
}

// Where a point at `angle` radians sits on the circle of the two curved paths above.
inline glm::vec3 OnCircle(float radius, float angle) { return {radius * std::cos(angle), 0, radius * std::sin(angle)}; }
inline glm::vec3 AlongCircle(float angle) { return {-std::sin(angle), 0, std::cos(angle)}; }

}  // namespace rv::test_paths
