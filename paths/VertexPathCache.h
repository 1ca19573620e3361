#pragma once
#include <deque>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "paths/BezierPath.h"
#include "paths/VertexPath.h"

namespace rv {

// Sampled vertex paths, kept by what they were sampled from. A level's track and platform come
// back unchanged every time the level loads, and sampling them is most of what a path costs, so
// a path component asks here first. An entry is reused only for the very same points, closure,
// spacing, angle and pose, compared bit for bit, so a reused path is the path sampling would make.
// The paths are shared read-only; the oldest entries go once there are more than `kCapacity`.
class VertexPathCache {
public:
    static constexpr size_t kCapacity = 128;

    static std::shared_ptr<const VertexPath> Sampled(const BezierPath& path, float vertexSpacing,
                                                     float maxAngleErrorDegrees, const glm::mat4& localToWorld);

    static size_t Count();
    static void Clear();

private:
    struct Entry {
        std::vector<glm::vec3> points;
        bool closed;
        float vertexSpacing;
        float maxAngleErrorDegrees;
        glm::mat4 localToWorld;
        std::shared_ptr<const VertexPath> sampled;
    };
    static std::deque<Entry>& Entries();
};

}  // namespace rv
