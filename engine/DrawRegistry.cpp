#include "engine/DrawRegistry.h"

#include <algorithm>

#include "engine/MeshRenderer.h"
#include "engine/ParticleBurst.h"
#include "engine/SceneObject.h"

namespace rv {

namespace {
// Room for a level's renderers from the start, so that play does not grow the lists.
constexpr size_t kExpectedMembers = 4096;
}  // namespace

DrawRegistry::DrawRegistry() {
    meshRenderers_.Reserve(kExpectedMembers);
    bursts_.Reserve(kExpectedMembers / 64);
}

DrawRegistry::SceneKey DrawRegistry::KeyOf(const Component& member) {
    return {member.Object().scenePlace_, member.serial_};
}

int32_t& DrawRegistry::SlotOf(Component& member) { return member.drawSlot_; }

template <class T>
void DrawRegistry::SceneOrdered<T>::Reserve(size_t count) {
    members_.reserve(count);
}

template <class T>
void DrawRegistry::SceneOrdered<T>::Add(T& member) {
    int32_t& slot = SlotOf(member);
    if (slot >= 0) return;  // OnEnable may come twice when a hook switches objects
    // Full of holes left by those that went: close them up rather than growing.
    if (members_.size() == members_.capacity() && holes_ > 0) Compact();
    const SceneKey key = KeyOf(member);
    if (!members_.empty() && key < lastAdded_) sorted_ = false;
    lastAdded_ = key;
    slot = int32_t(members_.size());
    members_.push_back(&member);
}

template <class T>
void DrawRegistry::SceneOrdered<T>::Remove(T& member) {
    int32_t& slot = SlotOf(member);
    if (slot < 0) return;  // OnDisable also comes for one that never had OnEnable
    members_[size_t(slot)] = nullptr;
    slot = -1;
    ++holes_;
}

template <class T>
const std::vector<T*>& DrawRegistry::SceneOrdered<T>::InSceneOrder() {
    if (holes_ > 0) Compact();
    if (!sorted_) {
        std::sort(members_.begin(), members_.end(), [](const T* a, const T* b) { return KeyOf(*a) < KeyOf(*b); });
        for (size_t i = 0; i < members_.size(); ++i) SlotOf(*members_[i]) = int32_t(i);
        if (!members_.empty()) lastAdded_ = KeyOf(*members_.back());
        sorted_ = true;
    }
    return members_;
}

template <class T>
void DrawRegistry::SceneOrdered<T>::Compact() {
    size_t kept = 0;
    for (T* member : members_) {
        if (!member) continue;
        SlotOf(*member) = int32_t(kept);
        members_[kept++] = member;
    }
    members_.resize(kept);
    holes_ = 0;
}

template class DrawRegistry::SceneOrdered<MeshRenderer>;
template class DrawRegistry::SceneOrdered<ParticleBurst>;

}  // namespace rv
