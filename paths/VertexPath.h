#pragma once
#include <array>
#include <limits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/WorldPoseSource.h"
#include "paths/BezierPath.h"
#include "paths/EndOfPathInstruction.h"

namespace rv {

// A Bezier path sampled into a polyline, in world space, with the distance along the path at
// every vertex. This is what moving things ask every physics step, so the queries are a binary
// search over those distances plus an interpolation: no allocation, no curve evaluation.
//
// Sampling puts a vertex wherever the gap since the last one would grow beyond `vertexSpacing`
// or the path would turn further than `maxAngleErrorDegrees`, and always at the anchors. A closed
// path repeats its first vertex at the end, so its length includes the closing segment.
class VertexPath final : public WorldPoseSource {
public:
    static constexpr float kDefaultVertexSpacing = 0.5f;
    static constexpr float kDefaultMaxAngleErrorDegrees = 1.0f;

    VertexPath();
    // `localToWorld` places the Bezier path's points in the world before sampling, so spacing is
    // measured in world units.
    explicit VertexPath(const BezierPath& path, float vertexSpacing = kDefaultVertexSpacing,
                        float maxAngleErrorDegrees = kDefaultMaxAngleErrorDegrees,
                        const glm::mat4& localToWorld = glm::mat4(1.0f));

    bool IsClosed() const { return closed_; }
    float Length() const { return cumulativeLengths_.back(); }
    int VertexCount() const { return static_cast<int>(points_.size()); }
    const glm::vec3& Point(int vertex) const { return points_[static_cast<size_t>(vertex)]; }
    const glm::vec3& Tangent(int vertex) const { return tangents_[static_cast<size_t>(vertex)]; }
    const glm::quat& Rotation(int vertex) const { return rotations_[static_cast<size_t>(vertex)]; }
    float DistanceAtVertex(int vertex) const { return cumulativeLengths_[static_cast<size_t>(vertex)]; }

    // Both resolve a distance beyond either end by `instruction`. The rotation faces along the
    // path with y up; under Reverse it still faces the path's own direction, not the way back.
    glm::vec3 PointAtDistance(float distance, EndOfPathInstruction instruction = EndOfPathInstruction::Loop) const;
    glm::quat RotationAtDistance(float distance, EndOfPathInstruction instruction = EndOfPathInstruction::Loop) const;
    // Both at once, for one who walks the path: `segmentHint` is the segment where the last
    // call found the walker, which is looked at (and the next one) before searching the path;
    // the answer is the same as the two calls above give.
    Pose PoseAtDistance(float distance, EndOfPathInstruction instruction, size_t& segmentHint) const;
    // The same, with `how` an EndOfPathInstruction: what a pose set later on a transform waits on.
    Pose PoseAt(float at, uint8_t how, size_t& hint) const override {
        return PoseAtDistance(at, static_cast<EndOfPathInstruction>(how), hint);
    }
    // Distance along the path, in [0, Length()], of the path's point nearest `worldPoint`.
    float ClosestDistanceAlongPath(const glm::vec3& worldPoint) const;

    // The distance within [0, Length()] that `distance` stands for under `instruction`.
    float ResolveDistance(float distance, EndOfPathInstruction instruction) const;

private:
    struct PlaceOnPath {
        size_t vertex;  // the segment from this vertex to the next
        float fraction;
    };
    struct SamplingLimits {
        float vertexSpacing;
        float cosMaxAngle;
        float fineStep;
    };

    void SampleSegment(const std::array<glm::vec3, 4>& cubic, const SamplingLimits& limits);
    struct SegmentRun {
        glm::vec3 centre;
        float radius;  // every vertex of the run, and so every point of its segments, lies within
    };
    struct Nearest {
        float squaredDistance = std::numeric_limits<float>::max();
        float along = 0;
    };
    static constexpr size_t kSegmentsPerRun = 16;

    void GroupSegmentsInRuns();
    void ScanRun(size_t run, const glm::vec3& worldPoint, Nearest& nearest) const;
    PlaceOnPath Locate(float distance, EndOfPathInstruction instruction) const;
    PlaceOnPath Search(float along) const;
    PlaceOnPath PlaceAt(float along, size_t vertex) const;
    // Whether `vertex` is the segment a search from the path's start would find for `along`.
    bool SegmentHolds(size_t vertex, float along) const;
    void AddVertex(const glm::vec3& point, const glm::vec3& tangent);

    bool closed_ = false;
    std::vector<glm::vec3> points_;
    std::vector<glm::vec3> tangents_;
    std::vector<glm::quat> rotations_;
    std::vector<float> cumulativeLengths_;
    std::vector<float> inverseSquaredSegmentLengths_;  // one a segment, for the closest-point scan
    std::vector<SegmentRun> runs_;
};

}  // namespace rv
