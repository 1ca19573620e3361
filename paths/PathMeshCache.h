#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Mesh.h"
#include "paths/VertexPath.h"

namespace rv {

// Meshes laid along a sampled path (the track bed, its rails, a platform), kept by what they were
// built from. A level's paths come back from VertexPathCache as the very same objects every time
// the level loads, so the path object stands for its samples; each entry holds on to its path, so
// that the object is never freed and its address taken by another. The builder and its
// parameters complete the key, the parameters compared bit for bit. A level whose file was edited
// samples new paths and so builds new meshes; the oldest entries go once there are more than
// `kCapacity`. The meshes are shared by every renderer that shows them: nothing may edit one.
class PathMeshCache {
public:
    static constexpr size_t kCapacity = 128;

    // `Parameters` is a plain struct of numbers: its bytes are the key. Padding in it would only
    // cost a rebuild, never hand out a mesh built from other values.
    template <class Parameters>
    using Builder = std::shared_ptr<Mesh> (*)(const VertexPath&, const Parameters&);

    template <class Parameters>
    static std::shared_ptr<Mesh> Built(const std::shared_ptr<const VertexPath>& path, const Parameters& parameters,
                                       Builder<Parameters> build) {
        static_assert(std::is_trivially_copyable_v<Parameters>);
        const Key key{path.get(), reinterpret_cast<std::uintptr_t>(build), &parameters, sizeof parameters};
        if (std::shared_ptr<Mesh> kept = Find(key)) return kept;
        return Keep(key, path, build(*path, parameters));
    }

    static size_t Count();
    static void Clear();

private:
    struct Key {
        const VertexPath* path;
        std::uintptr_t builder;
        const void* parameters;
        size_t parameterSize;
    };
    struct Entry {
        std::shared_ptr<const VertexPath> path;
        std::uintptr_t builder;
        std::vector<unsigned char> parameters;
        std::shared_ptr<Mesh> mesh;
    };

    static std::shared_ptr<Mesh> Find(const Key& key);
    static std::shared_ptr<Mesh> Keep(const Key& key, const std::shared_ptr<const VertexPath>& path,
                                      std::shared_ptr<Mesh> mesh);
    static std::deque<Entry>& Entries();
};

}  // namespace rv
