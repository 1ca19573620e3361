#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rv {

class Component;
class MeshRenderer;
class ParticleBurst;

// The components that draw, mesh renderers and particle bursts, while they are enabled on an
// active object: each joins from its OnEnable and leaves from its OnDisable, so the front end's
// frame visits only what draws instead of every component of the scene. The lists come in the
// order a walk over the scene meets them (objects in the order they were made, or in the places
// kept for them when they were made later; each object's components in the order they were
// added), which is the order they are drawn and their shadows are laid in. Joining and leaving
// cost the same however many there are (a pick-up hides a passenger's parts in a frame of play);
// the order is put right when the lists are read.
class DrawRegistry {
public:
    DrawRegistry();
    DrawRegistry(const DrawRegistry&) = delete;
    DrawRegistry& operator=(const DrawRegistry&) = delete;

    void Add(MeshRenderer& renderer) { meshRenderers_.Add(renderer); }
    void Remove(MeshRenderer& renderer) { meshRenderers_.Remove(renderer); }
    void Add(ParticleBurst& burst) { bursts_.Add(burst); }
    void Remove(ParticleBurst& burst) { bursts_.Remove(burst); }

    const std::vector<MeshRenderer*>& MeshRenderers() { return meshRenderers_.InSceneOrder(); }
    const std::vector<ParticleBurst*>& Bursts() { return bursts_.InSceneOrder(); }

    // Moves on whenever an object changes parent or tag, or gains or loses a component: what a
    // front end works out from where a renderer sits in the tree holds while this stays.
    uint64_t HierarchyVersion() const { return hierarchyVersion_; }
    void HierarchyChanged() { ++hierarchyVersion_; }

private:
    // Where a member stands in a walk over the scene: its object's place, then its own.
    struct SceneKey {
        uint64_t object, component;
        bool operator<(const SceneKey& other) const {
            return object != other.object ? object < other.object : component < other.component;
        }
    };

    // Members in scene order once read; in between, those that left are holes and those that
    // joined wait at the end.
    template <class T>
    class SceneOrdered {
    public:
        void Reserve(size_t count);
        void Add(T& member);
        void Remove(T& member);
        const std::vector<T*>& InSceneOrder();

    private:
        void Compact();

        std::vector<T*> members_;
        size_t holes_ = 0;
        bool sorted_ = true;
        SceneKey lastAdded_{0, 0};  // the key of the newest member, gone or not
    };

    static SceneKey KeyOf(const Component& member);
    static int32_t& SlotOf(Component& member);

    SceneOrdered<MeshRenderer> meshRenderers_;
    SceneOrdered<ParticleBurst> bursts_;
    uint64_t hierarchyVersion_ = 1;  // a note made at 0 is never good
};

}  // namespace rv
