#include "game/scenes/TrackClearance.h"

#include <algorithm>
#include <cmath>

#include "paths/VertexPath.h"

namespace rv {

TrackClearance::TrackClearance(const VertexPath& track) : track_(track) {
    runs_.reserve(static_cast<size_t>(track.VertexCount() / kVerticesPerRun + 1));
    for (int first = 0; first < track.VertexCount(); first += kVerticesPerRun) {
        Run run{glm::vec2(track.Point(first).x, track.Point(first).z),
                glm::vec2(track.Point(first).x, track.Point(first).z), first,
                std::min(first + kVerticesPerRun, track.VertexCount())};
        for (int i = first; i < run.end; ++i) {
            const glm::vec2 ground(track.Point(i).x, track.Point(i).z);
            run.low = glm::min(run.low, ground);
            run.high = glm::max(run.high, ground);
        }
        runs_.push_back(run);
    }
}

bool TrackClearance::Clear(const glm::vec3& point, float radius, float clearance) const {
    const float distance = radius + clearance;
    const glm::vec2 ground(point.x, point.z);
    for (const Run& run : runs_) {
        const glm::vec2 outside = glm::max(glm::max(run.low - ground, ground - run.high), glm::vec2(0));
        if (glm::length(outside) > distance + kBoundsMargin) continue;
        for (int i = run.first; i < run.end; ++i)
            if (!VertexClear(i, point, distance)) return false;
    }
    return true;
}

// The nearest vertex decides, and a square root never orders two distances the other way round,
// so testing each vertex on its own gives the same answer as testing the nearest one.
bool TrackClearance::VertexClear(int vertex, const glm::vec3& point, float distance) const {
    const glm::vec3 offset = track_.Point(vertex) - point;
    return std::sqrt(offset.x * offset.x + offset.z * offset.z) > distance;
}

}  // namespace rv
