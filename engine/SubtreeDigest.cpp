/*
 * Walks a subtree depth first and folds it into one running 64-bit hash, printed as text. Each
 * object adds its own fields before its children's, and the hash depends on order, so moving or
 * adding a single Add call changes the digests.
 */
#include "engine/SubtreeDigest.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/MeshRenderer.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace rv {

namespace {

// FNV-1a over 64 bits: byte order and float bits are the same on every build we ship.
class Fnv1a {
public:
    // Shifts take the low byte first whatever the machine's own byte order: 0x01020304 goes in as
    // 04, 03, 02, 01.
    void Add(std::uint32_t word) {
        for (int shift = 0; shift < 32; shift += 8) AddByte(static_cast<std::uint8_t>(word >> shift));
    }
    void Add(float value) {  // memcpy, not std::bit_cast, which libc++ 13 lacks
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Add(bits);
    }
    template <int N, class T, glm::qualifier Q>
    void Add(const glm::vec<N, T, Q>& v) {
        for (int i = 0; i < N; ++i) Add(v[i]);
    }
    void Add(const glm::quat& q) { Add(glm::vec4(q.x, q.y, q.z, q.w)); }
    // The length goes first so that neighbouring texts cannot run together: "ab" then "c" differs
    // from "a" then "bc".
    void Add(const std::string& text) {
        Add(static_cast<std::uint32_t>(text.size()));
        for (char c : text) AddByte(static_cast<std::uint8_t>(c));
    }
    std::uint64_t Value() const { return hash_; }

private:
    void AddByte(std::uint8_t byte) { hash_ = (hash_ ^ byte) * 0x100000001B3ull; }
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

void AddObject(Fnv1a& hash, const SceneObject& object) {
    hash.Add(object.Name());
    hash.Add(static_cast<std::uint32_t>(object.ActiveSelf()));
    const Transform& transform = object.GetTransform();
    hash.Add(transform.LocalPosition());
    hash.Add(transform.LocalRotation());
    hash.Add(transform.LocalScale());
    if (const MeshRenderer* renderer = object.GetComponent<MeshRenderer>()) {
        for (const Material& material : renderer->materials) hash.Add(material.colour);
        if (renderer->mesh)
            for (const glm::vec3& position : renderer->mesh->Positions()) hash.Add(position);
    }
    // The count marks where a list of children ends, so a grandchild and a second child of the
    // same name hash differently.
    hash.Add(static_cast<std::uint32_t>(object.Children().size()));
    for (const SceneObject* child : object.Children()) AddObject(hash, *child);
}

}  // namespace

std::string SubtreeDigest::Of(const SceneObject& root) {
    Fnv1a hash;
    AddObject(hash, root);
    // Sixteen digits, zero-padded, and the terminating null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash.Value()));
    return text;
}

}  // namespace rv
