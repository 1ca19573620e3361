/*
 * Shares solids between models through one map that lives as long as the program. Each request
 * becomes a key of shape kind, rounded sizes and subdivision counts, and Find builds a mesh only
 * if that key has none yet. Entries are not removed here.
 */
#include "game/models/MeshCache.h"

#include <cmath>
#include <functional>
#include <unordered_map>

#include "engine/MeshShapes.h"

namespace rv {

namespace {
// The kind leads the key, so a cylinder and a cone of equal size stay apart.
enum ShapeKind { kBox, kCylinder, kSphere, kCone };

// A level asks for a solid for nearly every part it builds, thousands a load: hashed, not ordered.
struct KeyHash {
    size_t operator()(const std::array<int, 6>& key) const {
        size_t hash = 0;
        for (int value : key) hash = hash * 1000003u ^ std::hash<int>{}(value);
        return hash;
    }
};

std::unordered_map<std::array<int, 6>, std::shared_ptr<Mesh>, KeyHash>& Cache() {
    static std::unordered_map<std::array<int, 6>, std::shared_ptr<Mesh>, KeyHash> cache;
    return cache;
}
}  // namespace

// Sizes 0.1 and 0.1004 both round to 100 and share a mesh, which keeps the exact size of whichever
// was asked for first.
int MeshCache::Millimetres(float units) { return static_cast<int>(std::lround(units * 1000.0f)); }

template <class Build>
std::shared_ptr<Mesh> MeshCache::Find(const Key& key, const Build& build) {
    // Indexing inserts an empty slot for a new key, and the reference lets the built mesh be
    // stored without a second lookup.
    std::shared_ptr<Mesh>& mesh = Cache()[key];
    if (!mesh) mesh = build();
    return mesh;
}

std::shared_ptr<Mesh> MeshCache::Box(const glm::vec3& size) {
    return Find({kBox, Millimetres(size.x), Millimetres(size.y), Millimetres(size.z), 0, 0},
                [&] { return MeshShapes::Box(size); });
}

std::shared_ptr<Mesh> MeshCache::Cylinder(float radius, float height, int slices) {
    return Find({kCylinder, Millimetres(radius), Millimetres(height), 0, slices, 0},
                [&] { return MeshShapes::Cylinder(radius, height, slices); });
}

std::shared_ptr<Mesh> MeshCache::Sphere(float radius, int slices, int bands) {
    return Find({kSphere, Millimetres(radius), 0, 0, slices, bands},
                [&] { return MeshShapes::Sphere(radius, slices, bands); });
}

std::shared_ptr<Mesh> MeshCache::Cone(float radius, float height, int slices) {
    return Find({kCone, Millimetres(radius), Millimetres(height), 0, slices, 0},
                [&] { return MeshShapes::Cone(radius, height, slices); });
}

size_t MeshCache::Count() { return Cache().size(); }

}  // namespace rv
