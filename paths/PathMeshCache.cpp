/*
 * Finds a mesh already built from the same path object, builder and parameter bytes, or keeps a
 * new one at the back of a single queue shared by the whole program.
 */
#include "paths/PathMeshCache.h"

#include <algorithm>
#include <cstring>

namespace rv {

std::deque<PathMeshCache::Entry>& PathMeshCache::Entries() {
    static std::deque<Entry> entries;
    return entries;
}

std::shared_ptr<Mesh> PathMeshCache::Find(const Key& key) {
    const std::deque<Entry>& entries = Entries();
    const auto same = [&](const Entry& entry) {
        return entry.path.get() == key.path && entry.builder == key.builder &&
               entry.parameters.size() == key.parameterSize &&
               std::memcmp(entry.parameters.data(), key.parameters, key.parameterSize) == 0;
    };
    const auto found = std::find_if(entries.begin(), entries.end(), same);
    return found == entries.end() ? nullptr : found->mesh;
}

std::shared_ptr<Mesh> PathMeshCache::Keep(const Key& key, const std::shared_ptr<const VertexPath>& path,
                                          std::shared_ptr<Mesh> mesh) {
    std::deque<Entry>& entries = Entries();
    // Finding an entry does not move it, so age alone decides what goes. A renderer showing the
    // dropped mesh still owns a share of it.
    if (entries.size() == kCapacity) entries.pop_front();
    const auto* bytes = static_cast<const unsigned char*>(key.parameters);
    // The parameter bytes are copied because the key only points at the caller's struct.
    entries.push_back({path, key.builder, {bytes, bytes + key.parameterSize}, mesh});
    return mesh;
}

size_t PathMeshCache::Count() { return Entries().size(); }

void PathMeshCache::Clear() { Entries().clear(); }

}  // namespace rv
