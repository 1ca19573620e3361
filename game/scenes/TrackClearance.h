#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace rv {

class VertexPath;

// Whether a footprint keeps clear of every part of a track, including the parts a winding track
// brings back close. The answer is the one the nearest vertex gives; runs of vertices whose
// bounds lie well beyond the clearance are passed over without visiting their vertices, which
// is what lets a city of a hundred props ask it on a track of thousands of vertices.
class TrackClearance {
public:
    explicit TrackClearance(const VertexPath& track);

    // True when every vertex of the track lies further than `radius + clearance` from the point,
    // measured across the ground (x and z).
    bool Clear(const glm::vec3& point, float radius, float clearance) const;

private:
    struct Run {
        glm::vec2 low, high;  // the run's bounds across the ground
        int first, end;
    };
    static constexpr int kVerticesPerRun = 32;
    // Far beyond rounding: a run is passed over only when its bounds are this much further than
    // the distance asked for, so no vertex in it could have come out closer.
    static constexpr float kBoundsMargin = 0.01f;

    bool VertexClear(int vertex, const glm::vec3& point, float distance) const;

    const VertexPath& track_;
    std::vector<Run> runs_;
};

}  // namespace rv
