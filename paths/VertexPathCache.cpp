/*
 * Keeps recently sampled vertex paths in one process-wide queue, so that asking again with
 * identical inputs returns the path already made. Sampled searches the queue and, when nothing
 * matches, samples a new path and stores it with a copy of its inputs. Count and Clear work on
 * that same queue, which has no lock.
 */
#include "paths/VertexPathCache.h"

#include <algorithm>
#include <cstring>

namespace rv {

namespace {
// Bit for bit, so that -0 and 0 (equal as numbers, but not always to what sampling makes of
// them) are told apart.
template <class T>
bool SameBits(const T& a, const T& b) {
    // Compares bytes, so a NaN matches itself when its bits are the same, which == would deny.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool SameBits(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(glm::vec3)) == 0;
}
}  // namespace

std::deque<VertexPathCache::Entry>& VertexPathCache::Entries() {
    static std::deque<Entry> entries;
    return entries;
}

std::shared_ptr<const VertexPath> VertexPathCache::Sampled(const BezierPath& path, float vertexSpacing,
                                                           float maxAngleErrorDegrees, const glm::mat4& localToWorld) {
    std::deque<Entry>& entries = Entries();
    const auto same = [&](const Entry& entry) {
        return entry.closed == path.IsClosed() && SameBits(entry.vertexSpacing, vertexSpacing) &&
               SameBits(entry.maxAngleErrorDegrees, maxAngleErrorDegrees) &&
               SameBits(entry.localToWorld, localToWorld) && SameBits(entry.points, path.Points());
    };
    // A hit does not move its entry, so eviction follows the order of insertion, not of use.
    if (auto found = std::find_if(entries.begin(), entries.end(), same); found != entries.end()) return found->sampled;
    auto sampled = std::make_shared<const VertexPath>(path, vertexSpacing, maxAngleErrorDegrees, localToWorld);
    // Dropping an entry releases only the cache's share: a component still holding the path keeps
    // it alive.
    if (entries.size() == kCapacity) entries.pop_front();
    entries.push_back({path.Points(), path.IsClosed(), vertexSpacing, maxAngleErrorDegrees, localToWorld, sampled});
    return sampled;
}

size_t VertexPathCache::Count() { return Entries().size(); }

void VertexPathCache::Clear() { Entries().clear(); }

}  // namespace rv
