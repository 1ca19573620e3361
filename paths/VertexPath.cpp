/*
 * Turns a Bezier path into world-space vertices with headings and running distances, then answers
 * distance and nearest-point queries from those arrays. The constructor walks the segments in
 * order, each starting from the vertex the one before it left, and groups them in spheres last,
 * once the vertices are complete. A distance query brings its input within the path's length,
 * finds the segment that holds it and interpolates between the two vertices there. Queries change
 * nothing in the path; a walker's segment hint stays with the caller.
 */
#include "paths/VertexPath.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"

namespace rv {

namespace {
// Fine steps along each segment from which the vertices are picked: short enough that a tight
// bend is still followed to within the angle setting.
constexpr float kLongestFineStep = 0.02f;
constexpr int kFineStepsPerSpacing = 8;

// Expects a unit direction: the length of its cross product with up is then the sine of the angle
// between them, and 1e-4 means within about 0.006 degrees of vertical.
glm::quat FacingAlong(const glm::vec3& direction) {
    const glm::vec3 up(0, 1, 0);
    // A path going straight up or down has no heading; keep z as its "up" rather than break.
    const bool vertical = glm::length(glm::cross(direction, up)) < 1e-4f;
    return glm::quatLookAtLH(direction, vertical ? glm::vec3(0, 0, 1) : up);
}

// Never shorter than the curve itself, so a step count taken from it errs towards finer steps.
float ControlNetLength(const std::array<glm::vec3, 4>& p) {
    return glm::distance(p[0], p[1]) + glm::distance(p[1], p[2]) + glm::distance(p[2], p[3]);
}

// An affine transform of the four control points carries the whole curve with it, so the samples
// need no transform of their own.
std::array<glm::vec3, 4> SegmentInWorld(const BezierPath& path, int segment, const glm::mat4& localToWorld) {
    std::array<glm::vec3, 4> cubic = path.SegmentPoints(segment);
    for (glm::vec3& point : cubic) point = glm::vec3(localToWorld * glm::vec4(point, 1.0f));
    return cubic;
}

struct CurveSample {
    glm::vec3 point;
    glm::vec3 tangent;
};

CurveSample SampleCubic(const std::array<glm::vec3, 4>& cubic, float t, const glm::vec3& fallbackTangent) {
    const glm::vec3 derivative = BezierPath::Derivative(cubic, t);
    const float speed = glm::length(derivative);
    // A control sitting on its anchor leaves no derivative there; the heading so far will do.
    return {BezierPath::Evaluate(cubic, t), speed > 1e-6f ? derivative / speed : fallbackTangent};
}
}  // namespace

VertexPath::VertexPath() : VertexPath(BezierPath()) {}

VertexPath::VertexPath(const BezierPath& path, float vertexSpacing, float maxAngleErrorDegrees,
                       const glm::mat4& localToWorld)
    : closed_(path.IsClosed()) {
    // The angle limit is kept as a cosine so that a dot product of unit tangents tests it: one
    // degree is about 0.99985, and a smaller dot product means a sharper turn.
    const SamplingLimits limits{vertexSpacing, std::cos(glm::radians(maxAngleErrorDegrees)),
                                std::min(vertexSpacing / kFineStepsPerSpacing, kLongestFineStep)};
    for (int segment = 0; segment < path.SegmentCount(); ++segment) {
        const auto cubic = SegmentInWorld(path, segment, localToWorld);
        // Only the first segment adds its start. Later ones begin at the anchor already stored,
        // which would otherwise appear twice.
        if (segment == 0) {
            const CurveSample start = SampleCubic(cubic, 0.0f, glm::vec3(0, 0, 1));
            AddVertex(start.point, start.tangent);
        }
        SampleSegment(cubic, limits);
    }
    GroupSegmentsInRuns();
}

void VertexPath::SampleSegment(const std::array<glm::vec3, 4>& cubic, const SamplingLimits& limits) {
    // A control net 1 unit long with a fine step of 0.02 takes 50 steps; one 0.1 long falls below
    // the minimum and takes 8.
    const int steps =
        std::max(kFineStepsPerSpacing, static_cast<int>(std::ceil(ControlNetLength(cubic) / limits.fineStep)));
    CurveSample previous{points_.back(), tangents_.back()};
    for (int step = 1; step <= steps; ++step) {
        // Dividing step by steps, rather than adding up increments, makes the last t exactly 1, so
        // the segment ends on its anchor.
        const CurveSample here =
            SampleCubic(cubic, static_cast<float>(step) / static_cast<float>(steps), previous.tangent);
        // Both limits are measured from the last vertex kept, not from the previous fine step, so
        // a slow bend adds up until it counts. With a spacing of 0.5 and samples 0.49 and 0.51
        // away on a straight stretch, the one at 0.49 becomes the vertex.
        const bool tooFar = glm::distance(points_.back(), here.point) > limits.vertexSpacing;
        const bool turnsTooMuch = glm::dot(tangents_.back(), here.tangent) < limits.cosMaxAngle;
        // Take the sample before the one that breaks a limit, so no gap or turn exceeds it.
        if ((tooFar || turnsTooMuch) && previous.point != points_.back()) AddVertex(previous.point, previous.tangent);
        previous = here;
    }
    AddVertex(previous.point, previous.tangent);  // every anchor is a vertex
}

void VertexPath::AddVertex(const glm::vec3& point, const glm::vec3& tangent) {
    if (!points_.empty()) {
        const float squaredLength = glm::dot(point - points_.back(), point - points_.back());
        // Belongs to the segment ending at the new vertex, so this array is one shorter than the
        // points. The 0 for a segment without length makes the closest-point scan settle on its
        // start instead of dividing by zero.
        inverseSquaredSegmentLengths_.push_back(squaredLength > 0 ? 1.0f / squaredLength : 0.0f);
    }
    // Must come before the pushes below, while the last point is still the previous vertex.
    const float along = points_.empty() ? 0.0f : cumulativeLengths_.back() + glm::distance(points_.back(), point);
    points_.push_back(point);
    tangents_.push_back(tangent);
    rotations_.push_back(FacingAlong(tangent));
    cumulativeLengths_.push_back(along);
}

float VertexPath::ResolveDistance(float distance, EndOfPathInstruction instruction) const {
    const float length = Length();
    // Without this, fmod by a zero length would give NaN.
    if (length <= 0) return 0;
    switch (instruction) {
        case EndOfPathInstruction::Loop: {
            // fmod keeps the sign of its input, so a distance before the start needs one length
            // added. With length 10, 23 gives 3, -3 gives 7 and 10 gives 0.
            const float wrapped = std::fmod(distance, length);
            return wrapped < 0 ? wrapped + length : wrapped;
        }
        case EndOfPathInstruction::Reverse: {
            // There and back is one period of twice the length. With length 10, 13 gives 7, while
            // -3 becomes 17 and then 3.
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
    return Search(ResolveDistance(distance, instruction));
}

VertexPath::PlaceOnPath VertexPath::Search(float along) const {
    // The first vertex beyond `along`, looked for among the segment ends only, so the last
    // segment holds the very end of the path.
    const auto next = std::upper_bound(cumulativeLengths_.begin() + 1, cumulativeLengths_.end() - 1, along);
    // Needs at least two vertices. With distances 0, 2, 5 and 9 only 2 and 5 are searched: 2 gives
    // segment 1, while 5 and 9 both run to the end of the range and give segment 2.
    return PlaceAt(along, static_cast<size_t>(next - cumulativeLengths_.begin()) - 1);
}

VertexPath::PlaceOnPath VertexPath::PlaceAt(float along, size_t vertex) const {
    const float segmentLength = cumulativeLengths_[vertex + 1] - cumulativeLengths_[vertex];
    // A segment without length answers with its start vertex.
    const float fraction = segmentLength > 0 ? (along - cumulativeLengths_[vertex]) / segmentLength : 0.0f;
    return {vertex, std::clamp(fraction, 0.0f, 1.0f)};
}

bool VertexPath::SegmentHolds(size_t vertex, float along) const {
    // Comes first because the sizes are unsigned: the subtraction below would wrap round.
    if (cumulativeLengths_.size() < 2) return false;
    const size_t lastSegment = cumulativeLengths_.size() - 2;
    if (vertex > lastSegment) return false;
    // The search finds the first segment end beyond `along`; the last segment holds the rest.
    const bool startsBefore = vertex == 0 || cumulativeLengths_[vertex] <= along;
    // Strictly beyond, to agree with upper_bound: a distance exactly at a vertex belongs to the
    // segment starting there.
    const bool endsBeyond = vertex == lastSegment || cumulativeLengths_[vertex + 1] > along;
    return startsBefore && endsBeyond;
}

VertexPath::Pose VertexPath::PoseAtDistance(float distance, EndOfPathInstruction instruction,
                                            size_t& segmentHint) const {
    // The hint is only a guess that SegmentHolds checks, so a stale or out-of-range one costs a
    // search, not a wrong pose. A jump, such as Loop wrapping from end to start, usually takes
    // that search too.
    const float along = ResolveDistance(distance, instruction);
    PlaceOnPath place;
    if (SegmentHolds(segmentHint, along))
        place = PlaceAt(along, segmentHint);
    else if (SegmentHolds(segmentHint + 1, along))
        place = PlaceAt(along, segmentHint + 1);
    else
        place = Search(along);
    segmentHint = place.vertex;
    return {glm::mix(points_[place.vertex], points_[place.vertex + 1], place.fraction),
            Nlerp(rotations_[place.vertex], rotations_[place.vertex + 1], place.fraction)};
}

glm::vec3 VertexPath::PointAtDistance(float distance, EndOfPathInstruction instruction) const {
    const PlaceOnPath place = Locate(distance, instruction);
    return glm::mix(points_[place.vertex], points_[place.vertex + 1], place.fraction);
}

glm::quat VertexPath::RotationAtDistance(float distance, EndOfPathInstruction instruction) const {
    const PlaceOnPath place = Locate(distance, instruction);
    return Nlerp(rotations_[place.vertex], rotations_[place.vertex + 1], place.fraction);
}

// Segments are grouped in runs, each inside a bounding sphere. The run whose sphere is nearest
// is scanned first; that sets a distance which almost every other sphere is already beyond.
float VertexPath::ClosestDistanceAlongPath(const glm::vec3& worldPoint) const {
    auto gapToRun = [&](const SegmentRun& run) {
        // No point of the run can be nearer than this gap, which is 0 inside the sphere.
        return std::max(0.0f, glm::distance(worldPoint, run.centre) - run.radius);
    };
    size_t nearestRun = 0;
    for (size_t r = 1; r < runs_.size(); ++r)
        if (gapToRun(runs_[r]) < gapToRun(runs_[nearestRun])) nearestRun = r;

    Nearest nearest;
    ScanRun(nearestRun, worldPoint, nearest);
    for (size_t r = 0; r < runs_.size(); ++r) {
        const float gap = gapToRun(runs_[r]);
        // The gap is squared to match the stored distance. With a best squared distance of 4, a
        // run at gap 3 is skipped and one at 1.5 is scanned.
        if (r != nearestRun && gap * gap < nearest.squaredDistance) ScanRun(r, worldPoint, nearest);
    }
    return nearest.along;
}

void VertexPath::ScanRun(size_t run, const glm::vec3& worldPoint, Nearest& nearest) const {
    const size_t first = run * kSegmentsPerRun;
    // The last run may be short: 40 vertices make 39 segments, so run 2 covers segments 32 to 38.
    const size_t end = std::min(first + kSegmentsPerRun, points_.size() - 1);
    for (size_t i = first; i < end; ++i) {
        const glm::vec3 segment = points_[i + 1] - points_[i];
        // Projects the point onto the segment's line; the clamp holds it at the nearer end when it
        // falls outside.
        const float t =
            std::clamp(glm::dot(worldPoint - points_[i], segment) * inverseSquaredSegmentLengths_[i], 0.0f, 1.0f);
        const glm::vec3 offset = points_[i] + segment * t - worldPoint;
        const float squaredDistance = glm::dot(offset, offset);
        if (squaredDistance < nearest.squaredDistance)
            nearest = {squaredDistance, glm::mix(cumulativeLengths_[i], cumulativeLengths_[i + 1], t)};
    }
}

void VertexPath::GroupSegmentsInRuns() {
    for (size_t first = 0; first + 1 < points_.size(); first += kSegmentsPerRun) {
        // Neighbouring runs share this vertex, so no segment is lost between them. ScanRun works
        // out the same ranges from the run's index, so the two must change together.
        const size_t last = std::min(first + kSegmentsPerRun, points_.size() - 1);  // the run's last vertex
        glm::vec3 lowest = points_[first], highest = points_[first];
        for (size_t i = first; i <= last; ++i)
            lowest = glm::min(lowest, points_[i]), highest = glm::max(highest, points_[i]);
        SegmentRun run{(lowest + highest) * 0.5f, 0.0f};
        for (size_t i = first; i <= last; ++i) run.radius = std::max(run.radius, glm::distance(run.centre, points_[i]));
        runs_.push_back(run);
    }
}

}  // namespace rv
