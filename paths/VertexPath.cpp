#include "paths/VertexPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Transform.h"

namespace rv {

namespace {
// Fine steps along each segment from which the vertices are picked: short enough that a tight
// bend is still followed to within the angle setting.
constexpr float kLongestFineStep = 0.02f;
constexpr int kFineStepsPerSpacing = 8;

glm::quat FacingAlong(const glm::vec3& direction) {
    const glm::vec3 up(0, 1, 0);
    // A path going straight up or down has no heading; keep z as its "up" rather than break.
    const bool vertical = glm::length(glm::cross(direction, up)) < 1e-4f;
    return glm::quatLookAtLH(direction, vertical ? glm::vec3(0, 0, 1) : up);
}

float ControlNetLength(const std::array<glm::vec3, 4>& p) {
    return glm::distance(p[0], p[1]) + glm::distance(p[1], p[2]) + glm::distance(p[2], p[3]);
}

struct CurveSample {
    glm::vec3 point;
    glm::vec3 tangent;
};
}  // namespace

VertexPath::VertexPath() : VertexPath(BezierPath()) {}

VertexPath::VertexPath(const BezierPath& path, float vertexSpacing, float maxAngleErrorDegrees,
                       const glm::mat4& localToWorld)
    : closed_(path.IsClosed()) {
    Sample(path, vertexSpacing, maxAngleErrorDegrees, localToWorld);
}

void VertexPath::Sample(const BezierPath& path, float vertexSpacing, float maxAngleErrorDegrees,
                        const glm::mat4& localToWorld) {
    const glm::mat3 directionToWorld(localToWorld);
    const float fineStep = std::min(vertexSpacing / kFineStepsPerSpacing, kLongestFineStep);
    const float cosMaxAngle = std::cos(glm::radians(maxAngleErrorDegrees));
    auto sampleAt = [&](int segment, float t, const glm::vec3& fallbackTangent) {
        const glm::vec3 point(localToWorld * glm::vec4(path.PointOnSegment(segment, t), 1.0f));
        const glm::vec3 derivative = directionToWorld * path.DerivativeOnSegment(segment, t);
        // A control sitting on its anchor leaves no derivative there; the neighbours' heading will do.
        const float speed = glm::length(derivative);
        return CurveSample{point, speed > 1e-6f ? derivative / speed : fallbackTangent};
    };

    CurveSample last = sampleAt(0, 0.0f, glm::vec3(0, 0, 1));
    AddVertex(last.point, last.tangent);
    for (int segment = 0; segment < path.SegmentCount(); ++segment) {
        std::array<glm::vec3, 4> world = path.SegmentPoints(segment);
        for (glm::vec3& point : world) point = glm::vec3(localToWorld * glm::vec4(point, 1.0f));
        const int steps = std::max(kFineStepsPerSpacing, static_cast<int>(std::ceil(ControlNetLength(world) / fineStep)));
        CurveSample previous = last;
        for (int step = 1; step <= steps; ++step) {
            const CurveSample here = sampleAt(segment, static_cast<float>(step) / static_cast<float>(steps), previous.tangent);
            const bool tooFar = glm::distance(points_.back(), here.point) > vertexSpacing;
            const bool turnsTooMuch = glm::dot(tangents_.back(), here.tangent) < cosMaxAngle;
            // Take the sample before the one that breaks a limit, so no gap or turn exceeds it.
            if ((tooFar || turnsTooMuch) && previous.point != points_.back()) AddVertex(previous.point, previous.tangent);
            previous = here;
        }
        AddVertex(previous.point, previous.tangent);  // every anchor is a vertex
        last = previous;
    }
}

void VertexPath::AddVertex(const glm::vec3& point, const glm::vec3& tangent) {
    const float along = points_.empty() ? 0.0f : cumulativeLengths_.back() + glm::distance(points_.back(), point);
    points_.push_back(point);
    tangents_.push_back(tangent);
    rotations_.push_back(FacingAlong(tangent));
    cumulativeLengths_.push_back(along);
}

float VertexPath::ResolveDistance(float distance, EndOfPathInstruction instruction) const {
    const float length = Length();
    if (length <= 0) return 0;
    switch (instruction) {
        case EndOfPathInstruction::Loop: {
            const float wrapped = std::fmod(distance, length);
            return wrapped < 0 ? wrapped + length : wrapped;
        }
        case EndOfPathInstruction::Reverse: {
            float there = std::fmod(distance, 2 * length);
            if (there < 0) there += 2 * length;
            return there > length ? 2 * length - there : there;
        }
        case EndOfPathInstruction::Stop:
            break;
    }
    return std::clamp(distance, 0.0f, length);
}

VertexPath::PlaceOnPath VertexPath::Locate(float distance, EndOfPathInstruction instruction) const {
    const float along = ResolveDistance(distance, instruction);
    // The first vertex beyond `along`, looked for among the segment ends only, so the last
    // segment holds the very end of the path.
    const auto next = std::upper_bound(cumulativeLengths_.begin() + 1, cumulativeLengths_.end() - 1, along);
    const size_t vertex = static_cast<size_t>(next - cumulativeLengths_.begin()) - 1;
    const float segmentLength = cumulativeLengths_[vertex + 1] - cumulativeLengths_[vertex];
    const float fraction = segmentLength > 0 ? (along - cumulativeLengths_[vertex]) / segmentLength : 0.0f;
    return {vertex, std::clamp(fraction, 0.0f, 1.0f)};
}

glm::vec3 VertexPath::PointAtDistance(float distance, EndOfPathInstruction instruction) const {
    const PlaceOnPath place = Locate(distance, instruction);
    return glm::mix(points_[place.vertex], points_[place.vertex + 1], place.fraction);
}

glm::quat VertexPath::RotationAtDistance(float distance, EndOfPathInstruction instruction) const {
    const PlaceOnPath place = Locate(distance, instruction);
    return Nlerp(rotations_[place.vertex], rotations_[place.vertex + 1], place.fraction);
}

float VertexPath::ClosestDistanceAlongPath(const glm::vec3& worldPoint) const {
    float nearestSquared = std::numeric_limits<float>::max();
    float nearestAlong = 0;
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        const glm::vec3 segment = points_[i + 1] - points_[i];
        const float lengthSquared = glm::dot(segment, segment);
        const float t =
            lengthSquared > 0 ? std::clamp(glm::dot(worldPoint - points_[i], segment) / lengthSquared, 0.0f, 1.0f) : 0.0f;
        const glm::vec3 offset = points_[i] + segment * t - worldPoint;
        const float distanceSquared = glm::dot(offset, offset);
        if (distanceSquared < nearestSquared) {
            nearestSquared = distanceSquared;
            nearestAlong = glm::mix(cumulativeLengths_[i], cumulativeLengths_[i + 1], t);
        }
    }
    return nearestAlong;
}

}  // namespace rv
